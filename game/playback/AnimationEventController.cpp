/*
 * Relays animation events to the parts of the scene that act on them. Start caches the scene
 * controller, director and stage, so it has to run before events that need them; the text box and
 * the kiss picture are looked up at each event. When the scene controller, director, stage or text
 * box is missing, the event is dropped with an error line instead of an exception.
 */
#include "game/playback/AnimationEventController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/playback/ScenaControler.h"
#include "game/playback/TextBox.h"
#include "game/sound/SoundManager.h"
#include "game/state/GlobalVariables.h"
#include "game/utilities/FindComponents.h"

namespace game {
namespace {

constexpr const char* kKissMoment = "Canvas/Panel/Talk/KissAnimation";

constexpr const char* kPlayerActor = "Actor_Me";

engine::Ref<engine::Component> RefOf(engine::Component* c) {
  return c ? c->GetRef<engine::Component>() : engine::Ref<engine::Component>();
}

// The object may be null: that case and an object without a Button share one error line, so
// callers can pass a lookup result unchecked.
void EnableButton(engine::GameObject* object, const std::string& what) {
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    engine::Log::Error("AnimationEventController: no button on " + what);
    return;
  }
  button->SetEnabled(true);
}

}  // namespace

void AnimationEventController::Start() {
  engine::World& world = GetWorld();
  if (engine::GameObject* canvas = world.Find("Canvas", true))
    if (auto* controller = canvas->GetComponent<ScenaControler>())
      _scenaControler = controller->GetRef<ScenaControler>();
  const std::string& scene = world.Scenes().ActiveSceneName();
  // The scene controller is already cached here, so the cover can change scenes from the menus
  // too. The director and stage references stay empty there, and a story event would end in
  // CallStory's error line.
  if (scene == ScenaControler::kMainMenu || scene == ScenaControler::kEndMenu) return;
  if (engine::GameObject* aplikacija = world.Find("Aplikacija", true)) {
    // Components are fetched by class name and kept as plain Component references, which is why
    // their types are not needed here; RefOf turns a null result into an empty reference.
    _storyManager = RefOf(aplikacija->GetComponent("StoryManager"));
    _actorManager = RefOf(aplikacija->GetComponent("ActorManager"));
  }
}

void AnimationEventController::GoToNextScene() {
  ScenaControler* controller = _scenaControler.Get();
  if (controller == nullptr) {
    engine::Log::Error("AnimationEventController: no ScenaControler on Canvas to change the scene");
    return;
  }
  controller->LoadTarget();
}

void AnimationEventController::ActorFinishLeftToRigh() {
  ActorFinish(GetGameObject().Name() == kPlayerActor);
}

void AnimationEventController::ActorFinishRightToLeft() {
  // On an object named "Actor_Pedro" this passes true and the text box is placed there; on
  // "Actor_Me" it passes false and only the exit is logged.
  ActorFinish(GetGameObject().Name() != kPlayerActor);
}

void AnimationEventController::ActorFinish(bool textBoxHere) {
  engine::GameObject& self = GetGameObject();
  // The question panel moves the same way and is no actor.
  if (self.Name() == "Choiceser") return;
  if (!textBoxHere) {
    engine::Log::Info("-+-" + self.Name() + " izlazi sa scene");
    return;
  }
  // An entry plays to its end even when the actor was told to leave meanwhile (a quick tap
  // past a short line); the box belongs to whoever is on stage now.
  if (auto* stage = GetComponent<engine::Animator>(); stage && !stage->GetBool("IsOpen")) return;
  // Also reached when the object has no Animator: only an Animator whose IsOpen is false holds the
  // box back.
  if (TextBox* box = SceneTextBox())
    box->SetPosition(&self);
  else
    engine::Log::Error("AnimationEventController: no text box to place at " + self.Name());
}

void AnimationEventController::AnswerShow(int i) {
  CallStory(_storyManager, "StoryManager", "AnswerAnimation", i);
}

void AnimationEventController::SetActiveCurrentActor(int isShow) {
  // The event carries an int: exactly 1 becomes true, while 0, 2 or -1 become false.
  CallStory(_actorManager, "ActorManager", "ShowCurrentActor", isShow == 1);
}

void AnimationEventController::SoundOn(const std::string& clip) { SoundManager::SoundAction(clip); }

void AnimationEventController::ChoiceserFinish() {
  CallStory(_actorManager, "ActorManager", "CheckFinishChoiceser");
}

void AnimationEventController::KissAnimationFinish() {
  // The picture goes with the kiss, so the reader's next tap goes to the story.
  if (engine::GameObject* kiss = GetWorld().Find(kKissMoment, true)) kiss->SetActive(false);
  if (TextBox* box = SceneTextBox())
    box->Next();
  else
    engine::Log::Error("AnimationEventController: no text box to go on after the kiss");
}

void AnimationEventController::ChoiserAnima(int flag) { GlobalVariables::isChoserAnima() = flag; }

void AnimationEventController::KissAnimaPlay() {
  EnableButton(GetWorld().Find(kKissMoment, true), kKissMoment);
}

void AnimationEventController::SetBtnEnabledForUnconscious() {
  // Here the button sits on the sender's parent, unlike the kiss, whose button is found by path. A
  // null parent is logged by EnableButton.
  engine::GameObject* parent = GetGameObject().Parent();
  EnableButton(parent, "the parent of " + GetGameObject().Path());
}

TextBox* AnimationEventController::SceneTextBox() const {
  // The director's text box: the scene has one.
  std::vector<TextBox*> boxes = FindAllComponents<TextBox>(GetWorld());
  // Searched afresh at each call, so no pointer is kept between events. With several boxes the
  // first one found is used; with none the result is null, which both callers log.
  return boxes.empty() ? nullptr : boxes.front();
}

void AnimationEventController::CallStory(const engine::Ref<engine::Component>& target,
                                         const char* className, const char* operation,
                                         const engine::Arg& arg) {
  engine::Component* receiver = target.Get();
  if (receiver == nullptr) {
    engine::Log::Error(std::string("AnimationEventController: no ") + className +
                       " on Aplikacija for " + operation);
    return;
  }
  // The operation is chosen by its text, so the compiler does not notice a rename: the strings
  // passed in must match the operation names of the director and the stage.
  receiver->CallOperation(operation, arg);
}

}  // namespace game
