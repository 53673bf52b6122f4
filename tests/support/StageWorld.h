#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {
class StoryBook;
class TextBox;
}  // namespace game

namespace testing_support {

// A story scene as the game builds it: the story stage prefab from the cooked resources, with
// the small story of tests/fixtures/story/stage laid over them, driven frame by frame on the
// virtual clock and tapped through the event dispatcher like a finger. The rigs write down what
// the stage asks of them; the player's rig's calls are kept in rigCalls.
struct StageWorld {
  engine::LogCapture log;
  GameStateBinding state;
  engine::World& world = state.World();
  FrameDriver driver{world};
  double& step = driver.step;
  std::vector<std::string> rigCalls;

  StageWorld();

  // Restores the fixture story, builds the story scene at that reading position and runs its
  // first frame.
  void Load(int chapter, int scene, int item = 0, int line = 0, int answer = -1);
  game::StoryBook& Book() const;

  void Frames(int n) { driver.Frames(n); }
  void Seconds(double seconds) { driver.Seconds(seconds); }
  // Runs frames until the condition holds; false when it did not within the time.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds = 5) {
    return driver.RunUntil(condition, seconds);
  }

  // A finger on the button at that path (or the shown button with that label), one frame.
  // Fails the test when the touch would not reach that button.
  void Tap(const std::string& path);
  void TapLabel(const std::string& label);

  engine::GameObject* Find(const std::string& path) const;
  engine::Animator* AnimatorAt(const std::string& path) const;
  bool IsOpen(const std::string& path) const;
  bool Shown(const std::string& path) const;
  game::TextBox& Box() const;
  std::string BoxText() const;
  // Path of the object the text box hangs under.
  std::string BoxPlace() const;
  // Types the current line to its end (the line's own typing, frame by frame).
  bool FinishTyping();
  // Taps the next button once the line is typed: the story moves one line on.
  void Advance();
};

}  // namespace testing_support
