#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/routes/RoutePlay.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/TextScreen.h"
#include "game/terminal/ScreenDescriber.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace game {
class StoryBook;
class StoryManager;
}  // namespace game

namespace game::routes {

// One play's game: a world of its own with the game's classes, the player's settings, a native
// side that only records and the device's clock on game time, run headless; and a player's
// hands and eyes on it.
class PlayWorld {
 public:
  static constexpr int kFps = 30;

  PlayWorld(const std::shared_ptr<engine::Resources>& resources, const StoreValues& store);
  PlayWorld(const PlayWorld&) = delete;
  PlayWorld& operator=(const PlayWorld&) = delete;

  engine::World& World() { return world; }
  // Builds the scene every run starts with; false when the game has none.
  bool Start();
  void RunFrames(long count) { host.RunFrames(count); }
  bool Stopped() const { return host.Stopped(); }
  double Time() const { return world.Time(); }
  const std::string& SceneName() { return world.Scenes().ActiveSceneName(); }

  // The screen as the text mode reads it: its texts, and the buttons a touch reaches.
  engine::TextScreen Look();
  // A finger on the object, and one frame; scrolled into view first when it lies in a
  // scrolling row. False when no touch reaches it.
  bool Touch(engine::GameObject& object);
  // Types into the field that has the focus, then ends the edit as Enter does.
  void Type(const std::string& text);
  // The phone's native side calls the game, as `native OBJECT METHOD TEXT` does.
  void NativeCallback(const std::string& object, const std::string& method,
                      const std::string& text);
  // The phone is put down for that long: its clock jumps on, the game runs no frames.
  void PutDown(double seconds) { clockAhead += seconds; }

  // The story scene's director, when a story scene is on.
  StoryManager* Director();
  StoryBook* Book();
  StoreValues Store() const;

 private:
  std::ostringstream quiet;
  engine::World world;
  engine::HeadlessHost host;
  ScreenDescriber describer;
  double clockAhead = 0;
};

// A choice of the screen on that object.
bool Offers(const engine::TextScreen& screen, const engine::GameObject* object);
// The same to a player (what changes by itself, as a time left, aside).
bool SameScreen(const engine::TextScreen& a, const engine::TextScreen& b);
// What there is to press, for a problem's line: "Play", "Options".
std::string Labels(const engine::TextScreen& screen);

}  // namespace game::routes
