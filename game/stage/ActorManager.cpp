/*
 * Puts one speaker at a time on the stage and parks the others, with the background, face, talking
 * and text box following the speaker. Start maps the story book's actor names to scene objects,
 * and the later operations find their actor through that map. SetActor handles a story line:
 * ShowActor opens the speaker and closes the rest, then the background turns and the emotion is
 * set on a rig or a flat picture. ShowCurrentActor clears the stage for a full-screen moment and
 * brings the remembered speaker back. Rigs are reached as plain components whose operations are
 * called by name.
 */
#include "game/stage/ActorManager.h"

#include <sstream>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/shell/MenuManager.h"
#include "game/stage/RigCalls.h"
#include "game/stage/StageTextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

constexpr const char* kTalk = "Canvas/Panel/Talk";
constexpr const char* kBackground = "CanvasBack/Panel/Background";

template <class T>
engine::Ref<T> RefOf(T* component) {
  // The template keyword is needed because the type of component depends on T; a null component
  // gives an empty reference.
  return component ? component->template GetRef<T>() : engine::Ref<T>();
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Numbers in log lines as the story's tools print them: "-100", "2.5".
std::string NumberText(float value) {
  // Stream output drops trailing zeros, where std::to_string would print -100 as "-100.000000".
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// Either object may be absent. Without the menu manager, opening and closing do nothing; without
// the background animator, BackgroundSet throws for an actor with a known tag.
void ActorManager::Awake() {
  engine::World& world = GetWorld();
  if (engine::GameObject* canvas = world.Find("Canvas", true))
    _menuManager = RefOf(canvas->GetComponent<MenuManager>());
  if (engine::GameObject* background = world.Find(kBackground, true))
    anim_backgound = RefOf(background->GetComponent<engine::Animator>());
}

// Passing null unregisters the box, after which GetTextBox returns null and the text box steps are
// skipped.
void ActorManager::RegisterTextBox(engine::GameObject* box) {
  textBox = box ? box->GetRef() : engine::Ref<engine::GameObject>();
}

void ActorManager::Start() {
  dicActors.clear();
  engine::GameObject* talk = GetWorld().Find(kTalk, true);
  StoryBook* book = GlobalVariables::storyBook().get();
  if (book != nullptr) {
    // An actor whose object is not under Talk is left out of the map, so a later line for that
    // actor only logs an error in SetActor.
    for (const auto& [name, data] : book->dicActorsData) {
      engine::GameObject* object = talk ? talk->Find("Actor_" + name) : nullptr;
      if (object == nullptr) {
        engine::Log::Warning("Nema ga odgovarajuci actor : _" + name + "_");
        continue;
      }
      // The actor must be in the map before being dressed, because ChangeClothes and
      // ChangeHairStyle find the rig through it. "Default" and "Straight" leave the rig as it
      // stands.
      dicActors[name] = object->GetRef();
      if (data.clothes != "Default") ChangeClothes(data.clothes, name);
      if (data.hair != "Straight") ChangeHairStyle(data.hair, name);
    }
  }
  CloseAll();
  ChangeClothes(GlobalVariables::strMyChlothes(), "Me");
  ChangeHairStyle(GlobalVariables::strMyHairstyle(), "Me");

  // The player's figure beside a partner wears what the player wears.
  std::string partner;
  // The scene object has an underscore but the actor name has none: "Me_Michael" is looked up as
  // "MeMichael". The figure is dressed only if the book lists that name and its object carries a
  // rig.
  if (GetWorld().Find("Canvas/Panel/Talk/Me_Michael", true))
    partner = "MeMichael";
  else if (GetWorld().Find("Canvas/Panel/Talk/Me_Steven", true))
    partner = "MeSteven";
  if (!partner.empty()) {
    ChangeClothes(GlobalVariables::strMyChlothes(), partner);
    ChangeHairStyle(GlobalVariables::strMyHairstyle(), partner);
  }
}

// An unknown name changes nothing on stage. Failures after that are thrown, caught at the end and
// logged, and by then the actor may already be shown and the background turned.
void ActorManager::SetActor(const Line& line) {
  const std::string& name = line.actor;
  if (!dicActors.contains(name)) {
    engine::Log::Error("Ne postoji actor : -" + name + "-");
    return;
  }
  try {
    ShowActor(name);
    BackgroundSet(name);
    if (Contains(name, "Narator")) return;  // narrators have no face

    StoryBook* book = GlobalVariables::storyBook().get();
    const ActorData* data = book ? book->GetActorData(name) : nullptr;
    if (data == nullptr) throw std::runtime_error("no actor data");
    if (data->isRigged) {
      // The emotion goes first because ActorControl::Talk reads it: with Surprise set, the mouth
      // layer fades out instead of in. The other way round, Talk would judge by the previous
      // line's emotion.
      CallRig(RigControl(name), "ChangeEmotion", static_cast<int>(line.emotion));
      CallRig(RigControl(name), "Talk", true);
      return;
    }
    auto picture = GlobalVariables::GetSpriteEmotion(GlobalEnum::GetEnumName(line.emotion), *data);
    // GetActor cannot give null here, since BackgroundSet would already have thrown for a missing
    // object.
    engine::GameObject* emotion = GetActor(name)->Find("emotion");
    engine::Image* image = emotion ? emotion->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) throw std::runtime_error("no emotion picture");
    // An emotion without a picture hides the image rather than leaving the previous face visible.
    image->SetEnabled(picture != nullptr);
    if (picture != nullptr) image->SetSprite(picture);
  } catch (const std::exception&) {
    engine::Log::Error("GLUMAC GRESAN: " + name);
  }
}

// Each other actor is closed on every call, along with any extra animated child. A name that is
// not in the map, such as "none", therefore closes them all, and it still becomes currentActor.
void ActorManager::ShowActor(const std::string& name) {
  for (const auto& [key, ref] : dicActors) {
    engine::GameObject* object = ref.Get();
    if (object == nullptr) continue;
    if (key != name) {
      Close(object);
      AnimationActorStop(*object);
      continue;
    }
    MenuManager* menus = _menuManager.Get();
    // True means that the entry animation starts now, so the text box has to wait for it. False
    // covers a speaker who is already open, and also a scene without a menu manager.
    bool openedNow =
        menus && menus->PlayOpenSingleAnimaton(object->GetComponent<engine::Animator>());
    if (openedNow) {
      // ShowCurrentActor stops this routine by the same name, so the two strings must stay equal.
      StartRoutine("Test", Test());
    } else if (StageTextBox* box = GetTextBox()) {
      // The same speaker goes on: no entry animation will place the box, so type at once.
      box->AnimScaleFinish();
      textBox->GetTransform().SetLocalScale({1, 1, 1});
    }
  }
  currentActor = name;
}

// Relies on no actor being called "none". CurrentActorStopTalk tests for the same word.
void ActorManager::CloseAll() { ShowActor("none"); }

// Opens the text box once the speaker has had time to enter. Both references are resolved after
// the wait, because either object may be gone by then.
engine::Routine ActorManager::Test() {
  co_await engine::WaitSeconds(kTextBoxOpenDelay);
  engine::GameObject* box = textBox.Get();
  MenuManager* menus = _menuManager.Get();
  if (box != nullptr && menus != nullptr)
    menus->PlayOpenSingleAnimaton(box->GetComponent<engine::Animator>());
}

// These actors have a child with its own animator, which closing the actor object does not stop.
// Phone actors are matched by any name containing "Phone", the others by their exact name;
// remaining actors need nothing more.
void ActorManager::AnimationActorStop(engine::GameObject& object) {
  const std::string& name = object.Name();
  if (name == "Actor_Narator_Clock")
    Close(&object, "HolderTexBox/Image/Shadow/Clock");
  else if (Contains(name, "Phone"))
    Close(&object, "Phone");
  else if (name == "Actor_Me")
    Close(&object, "HolderTexBox/Cloud");
  else if (name == "Actor_Narator_SchoolBell")
    Close(&object, "HolderTexBox/Image/Shadow");
}

// The actor object's tag picks the side the background should rest on. For "Left", a background
// already in "CenterToLeft" is left alone, while one in "Center" gets "goLeftCenter". An unknown
// tag is only logged, so SetActor still goes on to the face, whereas a missing object or animator
// throws.
void ActorManager::BackgroundSet(const std::string& name) {
  engine::GameObject* object = GetActor(name);
  if (object == nullptr) throw std::runtime_error("no actor object");
  struct Side {
    const char* tag;
    const char* restingState;
    const char* trigger;
  };
  static constexpr Side kSides[] = {
      {"Center", "Center", "goCenter"},
      {"Left", "CenterToLeft", "goLeftCenter"},
      {"Right", "CenterToRight", "goRightCenter"},
  };
  for (const Side& side : kSides) {
    if (object->Tag() != side.tag) continue;
    engine::Animator* background = anim_backgound.Get();
    if (background == nullptr) throw std::runtime_error("no background animator");
    if (background->CurrentStateName(0) != side.restingState) background->SetTrigger(side.trigger);
    return;
  }
  engine::Log::Error("BackgroundSet - invalid TAG : " + name);
}

// Fades the speaker's mouth out when a line ends. An actor without a rig has no mouth to stop;
// missing data or a missing rig ends in the log, not in the caller.
void ActorManager::CurrentActorStopTalk() {
  // Every actor is parked (a full-screen moment): nobody is talking.
  if (currentActor == "none") return;
  try {
    StoryBook* book = GlobalVariables::storyBook().get();
    const ActorData* data = book ? book->GetActorData(currentActor) : nullptr;
    if (data == nullptr || !dicActors.contains(currentActor))
      throw std::runtime_error("no current actor");
    if (data->isRigged) CallRig(RigControl(currentActor), "Talk", false);
  } catch (const std::exception&) {
    engine::Log::Error("GLUMAC Talk: " + currentActor);
  }
}

// Only the plain "Narator" has this animation; variants such as "Narator_Clock" fail the exact
// comparison.
void ActorManager::AnimationNaratorSet(bool isPlay) {
  if (currentActor != "Narator") return;
  engine::GameObject* narrator = GetActor("Narator");
  if (isPlay)
    Open(narrator, "HolderTexBox/Image/Me");
  else
    Close(narrator, "HolderTexBox/Image/Me");
}

// Null means either an unknown name or an object destroyed since Start, so callers have to check.
engine::GameObject* ActorManager::GetActor(const std::string& name) const {
  auto found = dicActors.find(name);
  return found != dicActors.end() ? found->second.Get() : nullptr;
}

// Offsets add up: two calls with -100 on a rig at x = 0 leave it at -200. ResetLocalPosition takes
// the rig back to where it stood when it awoke.
void ActorManager::MoveActor(const std::string& actorName, float offset) {
  engine::GameObject* rig = Rig(actorName);
  if (rig == nullptr) {
    engine::Log::Error("MoveActor( " + actorName + ", " + NumberText(offset) + ")");
    return;
  }
  engine::Transform& t = rig->GetTransform();
  engine::Vec3 p = t.LocalPosition();
  t.SetLocalPosition({p.x + offset, p.y, p.z});
}

void ActorManager::ResetLocalPosition(const std::string& actorName) {
  engine::Component* control = FindRigControl(actorName);
  if (control == nullptr) {
    engine::Log::Error("ResetLocalPosition( " + actorName + ")");
    return;
  }
  CallRig(*control, "ResetLocalPosition");
}

void ActorManager::ChangeClothes(const std::string& clothes, const std::string& actorName) {
  // An actor without a rig in this scene is not dressed; the player's choice is kept anyway.
  if (engine::Component* rig = FindRigControl(actorName)) rig->CallOperation("SetClothes", clothes);
  if (actorName == "Me") GlobalVariables::SetMyClothes(clothes);
}

void ActorManager::ChangeHairStyle(const std::string& hairstyle, const std::string& actorName) {
  engine::Log::Info("Menjam hairstyle, promeniti sprite : " + hairstyle);
  // SetHair counts from one: the style at enum position 0 is sent as "1", which ActorControl turns
  // into the mesh variant "01".
  int number = static_cast<int>(GlobalEnum::GetEnumType<HairType>(hairstyle)) + 1;
  if (engine::Component* rig = FindRigControl(actorName))
    rig->CallOperation("SetHair", std::to_string(number));
  // Only the player's own figure says what the player wears, as for clothes.
  if (actorName == "Me") GlobalVariables::SetMyHairstyle(hairstyle);
}

// Hiding and showing come in pairs, because a second hide in a row would remember "none" as the
// speaker to bring back.
void ActorManager::ShowCurrentActor(bool isShow) {
  StageTextBox* box = GetTextBox();
  engine::World& world = GetWorld();
  if (!isShow) {
    // Must be saved before CloseAll, which sets currentActor to "none".
    lastShowActor = currentActor;
    engine::GameObject* current = GetCurrentActor();
    engine::GameObject* place = current ? current->Find("HolderTexBox/PositionTexBox") : nullptr;
    if (box != nullptr && place != nullptr) {
      textBox->SetParent(place, false);
      textBox->SetAsLastSibling();
      textBox->GetTransform().SetAnchoredPosition({0, 0});
      box->SetText("");
    }
    // A speaker who was still entering must not start the line behind the moment: it is
    // typed once, when the speaker is back.
    StopRoutine("Test");
    if (box != nullptr) box->Hold(true);
    CloseAll();
    return;
  }
  engine::Log::Info(currentActor + " - " + lastShowActor);
  // The hold is released before ShowActor, which may tell the box to finish at once if the speaker
  // needs no entry animation.
  if (box != nullptr) box->Hold(false);
  ShowActor(lastShowActor);
  if (box != nullptr) {
    if (engine::GameObject* current = GetCurrentActor()) box->SetPosition(current);
    box->SetText("");
  }
  // Only the first of these found is handled, so the flower is hidden only when neither figure of
  // the player is in the scene.
  if (engine::GameObject* steven = world.Find("Canvas/Panel/Talk/Me_Steven", true))
    steven->SetAsFirstSibling();
  else if (engine::GameObject* michael = world.Find("Canvas/Panel/Talk/Me_Michael", true))
    michael->SetAsFirstSibling();
  else if (engine::GameObject* flower = world.Find("Canvas/Panel/Talk/Flower_Pedro", true))
    flower->SetActive(false);
}

// An empty path means the object itself. A null object, a child that is not found or a missing
// menu manager makes this do nothing, and Close follows the same rules.
void ActorManager::Open(engine::GameObject* object, const std::string& childPath) {
  engine::GameObject* target = object && !childPath.empty() ? object->Find(childPath) : object;
  MenuManager* menus = _menuManager.Get();
  if (target != nullptr && menus != nullptr)
    menus->PlayOpenSingleAnimaton(target->GetComponent<engine::Animator>());
}

void ActorManager::Close(engine::GameObject* object, const std::string& childPath) {
  engine::GameObject* target = object && !childPath.empty() ? object->Find(childPath) : object;
  MenuManager* menus = _menuManager.Get();
  if (target != nullptr && menus != nullptr)
    menus->PlayStopSingleAnimaton(target->GetComponent<engine::Animator>());
}

// The actor's name appears twice in the hierarchy: the rig of "Me" is "AnimaHolder/Me" below the
// object "Actor_Me".
engine::GameObject* ActorManager::Rig(const std::string& actorName) const {
  engine::GameObject* object = GetActor(actorName);
  return object ? object->Find("AnimaHolder/" + actorName) : nullptr;
}

engine::Component* ActorManager::FindRigControl(const std::string& actorName) const {
  engine::GameObject* rig = Rig(actorName);
  return rig ? rig->GetComponent(kRigClass) : nullptr;
}

// For callers that catch, such as SetActor and CurrentActorStopTalk; FindRigControl is the form
// for those that accept an actor without a rig.
engine::Component& ActorManager::RigControl(const std::string& actorName) const {
  engine::Component* control = FindRigControl(actorName);
  if (control == nullptr) throw std::runtime_error("no rig for " + actorName);
  return *control;
}

StageTextBox* ActorManager::GetTextBox() const {
  engine::GameObject* box = textBox.Get();
  if (box == nullptr) return nullptr;
  // The cast also accepts a class derived from StageTextBox, and the first match wins.
  for (const auto& component : box->AllComponents())
    if (auto* found = dynamic_cast<StageTextBox*>(component.get())) return found;
  return nullptr;
}

}  // namespace game
