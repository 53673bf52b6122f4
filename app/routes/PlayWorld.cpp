/*
 * Builds a headless game around an in-memory settings store, a platform that records instead of
 * acting, and a clock tied to game time, then lets a caller work it like a player. The constructor
 * prepares the world and its scene source, but no scene is loaded until Start. Touch and Type
 * queue input and run a frame before they return, so the next Look reads a screen that has had
 * time to answer. The functions after the class compare and describe the screens that Look
 * returns.
 */
#include "app/routes/PlayWorld.h"

#include <optional>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/host/TapAim.h"
#include "engine/platform/WebLink.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/DrawList.h"
#include "game/GameComponents.h"
#include "game/playback/StoryManager.h"
#include "game/state/GlobalVariables.h"

namespace game::routes {
namespace {

// Where a touch reaches the object now, past whatever lies over it; none when nothing does.
std::optional<engine::Vec2> Reach(engine::World& world, engine::GameObject& object) {
  // Collected afresh on each call, since a scroll or a frame may have moved things. The whole list
  // goes along to SpotReaching, which needs the other elements to tell what covers this one.
  const std::vector<engine::UiElement> elements = engine::CollectUiElements(world);
  for (const engine::UiElement& element : elements)
    if (element.object == &object && element.onScreen)
      return engine::SpotReaching(object, element.rect, elements);
  return std::nullopt;
}

}  // namespace

PlayWorld::PlayWorld(const std::shared_ptr<engine::Resources>& resources, const StoreValues& values)
    : host(world, kFps, quiet, quiet) {
  engine::RegisterEngineComponents(world.Registry());
  RegisterGameComponents(world.Registry());
  world.SetResources(resources);
  // A store in memory keeps plays apart: one play's settings reach another through `values` alone.
  std::shared_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      store->SetInt(key, *number);
    else
      store->SetString(key, std::get<std::string>(value));
  }
  world.SetSettings(store);
  engine::Platform& platform = world.GetPlatform();
  platform.SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
  platform.SetUrlOpener(
      [](std::string_view url) { return engine::OpenWebAddress(url, engine::RecordWebAddress); });
  // The device's clock goes with game time, and jumps on when the phone is put down.
  const engine::ClockReading start = engine::Platform::SystemNow();
  // Start 1000, 20 seconds of play and PutDown(3600) read as 4620. The closure holds `this`, one
  // reason a PlayWorld must not be copied.
  platform.SetClock([this, start] {
    return engine::ClockReading{start.utcSeconds + world.Time() + clockAhead,
                                start.utcOffsetSeconds};
  });
  engine::UseResourceScenes(world, resources);
}

bool PlayWorld::Start() {
  const std::vector<std::string>& list = world.Scenes().BuildList();
  engine::SceneSource* source = world.Scenes().Source();
  // The empty list is tested first, because front() on an empty vector is undefined.
  if (list.empty() || source == nullptr || !source->Has(list.front())) return false;
  world.Scenes().LoadImmediately(list.front());
  host.RunFrames(1);
  return true;
}

engine::TextScreen PlayWorld::Look() {
  engine::TextScreen screen = engine::ReadInterface(world);
  screen.moment = world.Scenes().ActiveSceneName();
  describer.Describe(world, screen);
  return screen;
}

bool PlayWorld::Touch(engine::GameObject& object) {
  std::optional<engine::Vec2> spot = Reach(world, object);
  // Scrolling is tried when no spot was found at first; the frame after it lets the layout move
  // before the second search.
  if (!spot && engine::ScrollIntoView(object)) {
    host.RunFrames(1);
    spot = Reach(world, object);
  }
  if (!spot) return false;
  // Down and up land on the same spot before one frame runs, which makes a tap and not a drag.
  // True means the tap was sent, not that the game reacted to it.
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, *spot});
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, *spot});
  host.RunFrames(1);
  return true;
}

void PlayWorld::Type(const std::string& text) {
  // The letters and Enter in one frame: the field takes the letters, then ends the edit.
  world.GetInput().QueueText(text);
  world.GetInput().QueueKeyDown(engine::Key::Enter);
  host.RunFrames(1);
  // Queued after the frame, so the release is taken in with the next frames run.
  world.GetInput().QueueKeyUp(engine::Key::Enter);
}

void PlayWorld::NativeCallback(const std::string& object, const std::string& method,
                               const std::string& text) {
  host.RunLine("native " + object + " " + method + " \"" + text + "\"", 0);
}

// Null when the object is absent or carries no StoryManager; RoutePlay takes that as not being in
// a story scene.
StoryManager* PlayWorld::Director() {
  engine::GameObject* aplikacija = world.Find("Aplikacija");
  return aplikacija ? aplikacija->GetComponent<StoryManager>() : nullptr;
}

StoryBook* PlayWorld::Book() {
  return world.State().Get<GlobalVariables::Values>().storyBook.get();
}

// A copy, so the settings outlive this world and can seed a later play. Empty when the world has
// no store.
StoreValues PlayWorld::Store() const {
  StoreValues values;
  if (const engine::SettingsStore* store = world.GetSettings())
    for (const std::string& key : store->Keys()) values[key] = *store->Get(key);
  return values;
}

bool Offers(const engine::TextScreen& screen, const engine::GameObject* object) {
  for (const engine::TextChoice& choice : screen.choices)
    if (choice.object.Get() == object) return true;
  return false;
}

bool SameScreen(const engine::TextScreen& a, const engine::TextScreen& b) {
  // The sizes are compared first, so the loops below can index both screens with one counter.
  if (a.moment != b.moment || a.busy != b.busy || a.passages.size() != b.passages.size() ||
      a.choices.size() != b.choices.size() || a.next.has_value() != b.next.has_value())
    return false;
  for (size_t i = 0; i < a.passages.size(); ++i)
    if (a.passages[i].text != b.passages[i].text) return false;
  for (size_t i = 0; i < a.choices.size(); ++i)
    if (a.choices[i].object != b.choices[i].object || a.choices[i].label != b.choices[i].label)
      return false;
  // Both screens have a next button or neither has, as checked above, so testing one is enough
  // before reading both.
  return !a.next || a.next->object == b.next->object;
}

std::string Labels(const engine::TextScreen& screen) {
  std::string labels;
  // Choices Play and Options with a next button give: "Play", "Options", the next button.
  for (const engine::TextChoice& choice : screen.choices)
    labels += (labels.empty() ? "" : ", ") + ("\"" + choice.label + "\"");
  if (screen.next) labels += std::string(labels.empty() ? "" : ", ") + "the next button";
  return labels.empty() ? "nothing" : labels;
}

}  // namespace game::routes
