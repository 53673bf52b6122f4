#include "engine/host/NativeOverlay.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Returns null with the problem filled in when the world's scenes don't come from resources or the
// prefab yields nothing.
GameObject* MakeFromPrefab(World& world, const char* prefab, std::string* problem) {
  auto* scenes = dynamic_cast<ResourceScenes*>(world.Scenes().Source());
  const std::vector<GameObject*> made =
      scenes ? scenes->InstantiatePrefab(world, prefab, nullptr) : std::vector<GameObject*>();
  if (made.empty()) {
    *problem = std::string("its screen (") + prefab + ") is not among the resources";
    return nullptr;
  }
  // Only the first object is kept as the screen; further ones would otherwise stay in the world
  // with nobody to remove them.
  for (size_t i = 1; i < made.size(); ++i) world.Destroy(made[i]);
  // The screen must outlast a scene change, or its callback would never get an answer.
  world.DontDestroyOnLoad(made.front());
  return made.front();
}

// A missing object or text widget is passed over silently, so a prefab may leave a label out.
void SetText(GameObject& top, const char* path, const std::string& text) {
  if (GameObject* object = top.Find(path))
    if (Text* widget = object->GetComponent<Text>()) widget->SetText(text);
}

}  // namespace

NativeOverlay* NativeOverlay::Open(World& world) {
  for (GameObject* root : world.Roots()) {
    // An object on its way out may still be among the roots, so it is skipped here; otherwise a
    // new screen could be refused because of one just closed.
    if (root->Name() != kObjectName || root->IsDestroyRequested()) continue;
    if (auto* overlay = root->GetComponent<NativeOverlay>(); overlay && !overlay->closed)
      return overlay;
  }
  return nullptr;
}

// Builds the part that videos and questions share. On failure the problem is filled in and nothing
// is left open, so callers just pass the null on.
NativeOverlay* NativeOverlay::Make(World& world, std::string* problem) {
  if (Open(world) != nullptr) {
    *problem = "another screen of the native side is open";
    return nullptr;
  }
  GameObject* top = MakeFromPrefab(world, kPrefab, problem);
  if (top == nullptr) return nullptr;
  top->SetName(kObjectName);
  auto* overlay = top->AddComponent<NativeOverlay>();
  // Its own dispatcher, off until the game's input has been switched off, or switching off
  // would take it for the game's; made after the overlay so that the overlay's Start, which
  // switches it on, comes before its own in the same frame.
  auto* dispatcher = top->AddComponent<EventDispatcher>();
  dispatcher->SetEnabled(false);
  return overlay;
}

NativeOverlay* NativeOverlay::PlayVideo(World& world, int seconds, const std::string& title,
                                        const std::string& message, Ended ended,
                                        std::string* problem) {
  NativeOverlay* overlay = Make(world, problem);
  if (overlay == nullptr) return nullptr;
  GameObject& top = overlay->GetGameObject();
  overlay->video = true;
  overlay->seconds = seconds;
  // Counts down from the full length, while the other field keeps that length for the bar.
  overlay->secondsLeft = seconds;
  overlay->ended = std::move(ended);
  if (GameObject* card = top.Find("Video")) card->SetActive(true);
  SetText(top, "Video/Title", title);
  SetText(top, "Video/Message", message);
  // Fills in the number and the bar now, so the first picture doesn't show the prefab's own
  // values.
  overlay->ShowCountdown();
  // Closing by the button answers false; only a countdown that runs out answers true.
  overlay->Bind("Video/Close", false);
  return overlay;
}

NativeOverlay* NativeOverlay::Ask(World& world, const std::string& question, const std::string& yes,
                                  const std::string& no, Ended ended, std::string* problem) {
  NativeOverlay* overlay = Make(world, problem);
  if (overlay == nullptr) return nullptr;
  GameObject& top = overlay->GetGameObject();
  overlay->ended = std::move(ended);
  if (GameObject* dialog = top.Find("Dialog")) dialog->SetActive(true);
  SetText(top, "Dialog/Text", question);
  SetText(top, "Dialog/Yes/Text", yes);
  SetText(top, "Dialog/No/Text", no);
  overlay->Bind("Dialog/Yes", true);
  overlay->Bind("Dialog/No", false);
  return overlay;
}

void NativeOverlay::Bind(const char* path, bool yes) {
  GameObject* object = GetGameObject().Find(path);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (button == nullptr) return;
  // The listener holds a reference that can come up empty, not a bare pointer, so a press after
  // the overlay is gone does nothing.
  Ref<NativeOverlay> self = GetRef<NativeOverlay>();
  button->AddListener([self, yes] {
    if (NativeOverlay* overlay = self.Get()) overlay->Close(yes);
  });
}

void NativeOverlay::Start() {
  // By now the game's own input has been switched off, if it is going to be.
  if (auto* dispatcher = GetGameObject().GetComponent<EventDispatcher>()) {
    dispatcher->SetEnabled(true);
    dispatcher->MakeCurrent();
  }
}

void NativeOverlay::Update() {
  if (closed) return;
  const Input& input = GetWorld().GetInput();
  // Looked at before the countdown, so Back pressed in the very frame the video would end still
  // answers false.
  if (input.GetKeyDown(Key::Back)) {
    Close(false);
    return;
  }
  if (!video) {
    // Enter answers yes to a question only; it can't skip a video.
    if (input.GetKeyDown(Key::Enter)) Close(true);
    return;
  }
  secondsLeft -= GetWorld().DeltaTime();
  if (secondsLeft <= 0) {
    secondsLeft = 0;
    Close(true);
    return;
  }
  ShowCountdown();
}

void NativeOverlay::ShowCountdown() {
  GameObject& top = GetGameObject();
  // Rounded up, so 2.3 seconds left reads 3 and the last second reads 1, not 0.
  SetText(top, "Video/Screen/Countdown", std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  if (GameObject* fill = top.Find("Video/Bar/Fill")) {
    const GameObject* bar = top.Find("Video/Bar");
    const float width = bar ? bar->GetTransform().Size().x : 0;
    // With 10 seconds in all and 2.5 left, done is 0.75, and a bar 200 wide gets a fill of 150. A
    // length of 0 counts as done, which avoids dividing by zero.
    const double done = seconds > 0 ? 1 - secondsLeft / seconds : 1;
    fill->GetTransform().SetSizeDelta({static_cast<float>(width * done), 0});
  }
}

void NativeOverlay::Close(bool yes) {
  if (closed) return;
  // Set before anything else, so a second close is ignored and Open no longer finds this overlay.
  closed = true;
  if (auto* dispatcher = GetGameObject().GetComponent<EventDispatcher>())
    dispatcher->SetEnabled(false);
  GetWorld().Destroy(&GetGameObject());
  // The callback is moved out and called last, when this overlay already counts as closed, so it
  // may open the next screen straight away.
  Ended then = std::move(ended);
  ended = nullptr;
  if (then) then(yes);
}

void NativeOverlay::OnDestroy() {
  // Taken away with the world (the game closes): nobody answered, and nothing is reported.
  closed = true;
  ended = nullptr;
}

bool NativeToast::Show(World& world, const std::string& text, std::string* problem) {
  // Old notices go first, so two never lie over each other; they are gone even if the new one
  // can't be made.
  for (GameObject* root : world.Roots())
    if (root->Name() == kObjectName) world.Destroy(root);
  GameObject* top = MakeFromPrefab(world, kPrefab, problem);
  if (top == nullptr) return false;
  top->SetName(kObjectName);
  auto* toast = top->AddComponent<NativeToast>();
  toast->message = text;
  SetText(*top, "Panel/Text", text);
  return true;
}

void NativeToast::Update() {
  // Counts game time, so the notice stays longer when the game's clock runs slowly.
  secondsLeft -= GetWorld().DeltaTime();
  if (secondsLeft <= 0) GetWorld().Destroy(&GetGameObject());
}

}  // namespace engine
