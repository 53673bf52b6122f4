#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using testing_support::Fixture;
using testing_support::GameWorld;

constexpr int kPlays = 300;
constexpr unsigned kSeed = 7031;
// Game seconds a frame: coarse steps keep the run short; every wait still takes its frames.
constexpr double kStep = 1.0 / 20;
// A play that shows no new scene for this long is stuck.
constexpr double kStuckAfter = 90;

const std::string kTalk = "Canvas/Panel/Talk/";

// The errors the fixture story provokes on purpose: names without handlers, a clock time
// without its minutes, actions written without parameters (the reader says so) and the scene
// index that runs past a chapter's end. A finger may also land on the moment's share button,
// and this world's store has no file, so no data folder to write the picture to.
bool Expected(const std::string& error) {
  static const char* const kExpected[] = {
      "Ne postoji HANDLER za funkciju : changeclothes",
      "Ne postoji HANDLER za funkciju : NoSuchAction",
      "action ClockSet needs 2 parameter(s), it has 1",
      "Action bez parametara: ",
      "currentScene >= listStoryScene.Count",
      "ShareManager: there is no data folder to write the shared picture to",
  };
  for (const char* text : kExpected)
    if (error.find(text) != std::string::npos) return true;
  return false;
}

// The error lines that are not expected, each after the lines that led to the first.
std::string UnexpectedErrors(const engine::LogCapture& log) {
  std::string unexpected;
  const auto& entries = log.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].level != engine::LogLevel::Error || Expected(entries[i].text)) continue;
    if (unexpected.empty())
      for (size_t j = i > 40 ? i - 40 : 0; j < i; ++j)
        unexpected += "    (" + entries[j].text + ")\n";
    unexpected += entries[i].text + "\n";
  }
  return unexpected;
}

// Plays the story as a restless player would: taps on as soon as a line is out (now and then
// before, to have it all at once), answers and dresses at random, and closes the moments that
// can be closed. Its fingers land anywhere on a button, so covers take some of its taps.
class RandomPlayer {
 public:
  RandomPlayer(GameWorld& game, unsigned seed) : game(game), random(seed) {}

  // One look at the screen, and at most one tap; true when it tapped.
  bool Act() {
    if (game.ActiveScene() == "EndMenu") return false;
    for (const char* moment : {"KissAnimation", "Unconscious", "MomentShare"})
      if (Chance(0.3) && TapIfPressable(kTalk + moment)) return true;
    if (TapOneOf(kTalk + "Choiceser/Buttons/Answer", 4, &lastAnswer)) return true;
    if (TapIfPressable(kTalk + "ChoiceserHairClothes/OK")) return true;
    if (Chance(0.2) && TapOneOf(kTalk + "ChoiceserHairClothes/Buttons/Option", 6, nullptr))
      return true;
    // On once the line is out: the next button also shows while an answer's response is
    // still being typed, and going on then leaves that typing to end on an empty stage.
    if (Chance(0.5) && !Typing() && TapIfPressable(kTalk + "TexBoxPlace/ButtonNext")) return true;
    if (Chance(0.05) && TapIfPressable(kTalk + "TexBoxPlace/ButtonEOL")) return true;
    return false;
  }
  // The answer tapped last on the question panel.
  int lastAnswer = -1;

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  bool Typing() const {
    engine::GameObject* aplikacija = game.world.Find("Aplikacija", true);
    auto* director = aplikacija ? aplikacija->GetComponent<StoryManager>() : nullptr;
    TextBox* box = director ? director->_textBox.Get() : nullptr;
    return box != nullptr && box->isShowTextProgress;
  }
  static engine::Button* PressableButton(GameWorld& game, const std::string& path) {
    engine::GameObject* object = game.world.Find(path, true);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->IsPressable() ? button : nullptr;
  }
  // A finger somewhere on the button, as a player taps what they see; whatever covers that
  // spot takes the touch instead.
  bool TapIfPressable(const std::string& path) {
    engine::Button* button = PressableButton(game, path);
    if (button == nullptr) return false;
    engine::Rect area = button->GetTransform().WorldRect();
    std::uniform_real_distribution<float> across(0.1f, 0.9f);
    engine::Vec2 point{area.x + area.width * across(random), area.y + area.height * across(random)};
    game.world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, point});
    game.world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, point});
    return true;
  }
  bool TapOneOf(const std::string& prefix, int count, int* tapped) {
    std::vector<int> open;
    for (int i = 0; i < count; ++i)
      if (PressableButton(game, prefix + std::to_string(i))) open.push_back(i);
    if (open.empty()) return false;
    int pick = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(random)];
    if (tapped) *tapped = pick;
    return TapIfPressable(prefix + std::to_string(pick));
  }

  GameWorld& game;
  std::mt19937 random;
};

// The fixture story played kPlays times in one run of the game: its chapter (a question that
// picks one of two middle scenes, moments, a hair and clothes choice) to the end menu; then, as
// the main menu would, the story is restored and the chapter starts again.
TEST(StorySoak, AStoryPlayedOverAndOverStaysOnItsRails) {
  GameWorld game({Fixture("soak")});
  std::vector<std::string> scenes;
  game.world.Scenes().AddLoadedListener(
      [&](const engine::SceneInfo& s) { scenes.push_back(s.name); });
  ASSERT_TRUE(StartInChapter(game.world, 1)) << game.ErrorsText();
  RandomPlayer player(game, kSeed);

  std::map<std::string, int> branches;
  for (int play = 0; play < kPlays; ++play) {
    SCOPED_TRACE("play " + std::to_string(play) + ", seed " + std::to_string(kSeed));
    if (play > 0) scenes.assign(1, game.ActiveScene());
    int answerInFirstScene = -1;
    double lastChange = game.world.Time();
    size_t seen = scenes.size();
    bool ended = false;
    while (!ended) {
      game.world.Step(kStep);
      if (scenes.size() != seen) {
        seen = scenes.size();
        lastChange = game.world.Time();
        ended = scenes.back() == "EndMenu";
      }
      if (game.world.Time() - lastChange > kStuckAfter) {
        std::ostringstream where;
        for (const auto& s : scenes) where << s << " ";
        const auto& entries = game.log.Entries();
        for (size_t i = entries.size() > 25 ? entries.size() - 25 : 0; i < entries.size(); ++i)
          where << "\n  " << engine::LogLevelPrefix(entries[i].level) << entries[i].text;
        FAIL() << "stuck in " << game.ActiveScene() << " after " << where.str();
      }
      player.Act();
      if (game.ActiveScene() == "scene_1") answerInFirstScene = player.lastAnswer;
    }

    // The question steered the branch; the rest of the road is fixed.
    const std::string middle = answerInFirstScene == 1 ? "scene_2b" : "scene_2a";
    const std::vector<std::string> road{"scene_1", middle, "scene_3", "EndMenu"};
    const std::vector<std::string> played(scenes.end() - static_cast<long>(road.size()),
                                          scenes.end());
    ASSERT_EQ(played, road) << "answer " << answerInFirstScene << ", stored "
                            << game.binding.Store().GetString("NextScene_scene_1", "-");
    ++branches[middle];
    ASSERT_EQ(UnexpectedErrors(game.log), "");
    game.log.Clear();
    StoryBook& book = *GlobalVariables::storyBook();
    ASSERT_EQ(book.GetCurrentNumOfChapter(), 1) << "the end menu offers the closing entry";
    ASSERT_EQ(book.listChapter[1].state, ChapterStatus::End);

    // Wait for the menu to show, then read it again from the start.
    while (game.Object("Canvas/Panel/TransitionCover")
               ->GetComponent<engine::Animator>()
               ->CurrentStateName() != "Open")
      game.world.Step(kStep);
    // As from the main menu: the story restored from the store, the first chapter pressed.
    GlobalVariables::SetStoryBook();
    GlobalVariables::SetChapterStory(0);
    game.Object("Canvas")->SendMessage("GoToNextScene");
    player.lastAnswer = -1;
  }

  EXPECT_GT(branches["scene_2a"], kPlays / 10) << "both branches are taken";
  EXPECT_GT(branches["scene_2b"], kPlays / 10);
}

}  // namespace
}  // namespace game
