/*
 * Follows ScenaControler from scene to scene: out of the main menu, between story scenes, home,
 * and into the end-of-chapter menu. A test places the cursor in the story book, asks the
 * controller for a change and lets time pass; the controller closes the cover, loads the scene the
 * cursor names, and the new scene's cover opens. Probes registered under the class names of the
 * chapter list and the chapter entry record the calls they get. Tests normally begin with
 * EnterMainMenu, because a run that starts in a story scene is sent to the main menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/playback/ScenaControler.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Stand-ins for the chapter list and the chapter entry, which record what they are asked.
struct ChapterListProbe : engine::Component {
  std::vector<std::string> opened;
  void OpenScroll(const std::string& name) { opened.push_back(name); }
};
struct ChapterEntryProbe : engine::Component {
  std::vector<int> chapters;
  int statusChanges = 0;
  void SetData(int index) { chapters.push_back(index); }
  void OnStatusChange() { ++statusChanges; }
};

// Seconds the cover takes to open or close.
constexpr double kCoverTime = 0.4;

// The game's scenes over a small story: a main menu with its screens, story scenes that are a
// cover and a home button, and the real end-of-chapter menu.
struct SceneController : ::testing::Test, GameWorld {
  explicit SceneController(const std::string& story = "")
      : GameWorld(story.empty()
                      ? std::vector<std::filesystem::path>{Fixture("playback/transitions")}
                      : std::vector<std::filesystem::path>{Fixture("playback/transitions"),
                                                           Fixture(story)}) {
    // The probes take the class names that the scenes and tests create components by, and have to
    // be registered before a scene that makes them is started. The Op names must match the
    // operations the game calls.
    world.Registry().Register<ChapterListProbe>("ScrollManager",
                                                [](engine::ClassBuilder<ChapterListProbe>& c) {
                                                  c.Op("OpenScroll", &ChapterListProbe::OpenScroll);
                                                });
    world.Registry().Register<ChapterEntryProbe>(
        "ScrolItemChapter", [](engine::ClassBuilder<ChapterEntryProbe>& c) {
          c.Op("SetData", &ChapterEntryProbe::SetData);
          c.Op("OnStatusChange", &ChapterEntryProbe::OnStatusChange);
        });
    // The end menu's entry is the stand-in, made by the scene under the entry's class name.
    world.Scenes().AddLoadedListener([this](const engine::SceneInfo& scene) {
      // Looked up again at each load of the end menu, so entry points at the newest probe, whose
      // records start empty.
      if (scene.name == "EndMenu")
        entry = Object("Canvas/MainMenu/ButtonEmpty")->GetComponent<ChapterEntryProbe>();
    });
  }

  // The main menu as a player reaches it: the story restored, the menu's controller created.
  void EnterMainMenu() {
    // The book has to exist before the menu starts, and the frame after the start lets the menu's
    // controller run.
    GlobalVariables::SetStoryBook();
    ASSERT_TRUE(Start("MainMenu"));
    Frames(1);
  }
  // Book, Controller and Cover look their object up at each call. Don't keep the result across a
  // scene change, which replaces the canvas, or across SetStoryBook, which restores the book.
  StoryBook& Book() { return *GlobalVariables::storyBook(); }
  ScenaControler& Controller() { return *Object("Canvas")->GetComponent<ScenaControler>(); }
  engine::Animator& Cover() {
    return *Object("Canvas/Panel/TransitionCover")->GetComponent<engine::Animator>();
  }
  // A running total since the world was made, so tests compare it with an earlier value or with
  // the number expected so far.
  int AdRequests() {
    auto calls = NativeCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "startAction(\"Click\")"));
  }
  // The cursor is set first, because GoToNextScene loads the scene it stands on. Called from the
  // main menu, where no cover has to close, the new scene is active when the frame is over.
  void PlayChapter(int index) {
    GlobalVariables::SetChapterStory(index);
    Controller().GoToNextScene();
    Frames(1);
  }

  ChapterEntryProbe* entry = nullptr;
};

TEST_F(SceneController, TheMainMenuLoadsTheStorySceneAtOnceAndItsCoverFadesIn) {
  EnterMainMenu();
  EXPECT_EQ(AdRequests(), 0) << "the main menu asks for none";
  PlayChapter(0);
  ASSERT_EQ(ActiveScene(), "scene_0") << "no cover in the main menu";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Application.LoadLevel - scene_0"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Application.loadedLevelName = scene_0"));

  Frames(1);
  EXPECT_TRUE(Cover().GetBool("IsOpen"));
  Seconds(kCoverTime + 0.05);
  EXPECT_EQ(Cover().CurrentStateName(), "Open");
  EXPECT_EQ(AdRequests(), 0) << "scene_0 asks for no advertisement";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(SceneController, ASceneChangeClosesTheCoverAndLoadsTheCursorsSceneWhenItHasClosed) {
  EnterMainMenu();
  PlayChapter(0);
  Seconds(1);
  Book().SetCurrentScene(1);

  // isNextScene holds where the closing cover leads: 1 for the story scene at the cursor, 0 for
  // home and 2 for the end menu.
  Controller().GoToNextScene();
  EXPECT_EQ(GlobalVariables::isNextScene(), 1);
  EXPECT_FALSE(Cover().GetBool("IsOpen"));
  // After 0.3 s of the 0.4 s the old scene must still be there; the 0.2 s that follow bring it to
  // 0.5 s, past the load.
  Seconds(kCoverTime - 0.1);
  EXPECT_EQ(ActiveScene(), "scene_0") << "still closing";
  Seconds(0.2);
  ASSERT_EQ(ActiveScene(), "scene_1");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Application.LoadLevel - scene_1"));
  EXPECT_EQ(AdRequests(), 1) << "every story scene but scene_0 asks when it starts";

  Seconds(kCoverTime + 0.05);
  EXPECT_EQ(Cover().CurrentStateName(), "Open") << "the new scene fades in";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(SceneController, HomeStoresTheReadingPositionBeforeTheCoverHasClosed) {
  EnterMainMenu();
  PlayChapter(0);
  Seconds(1);
  Book().SetCurrentScene(1);
  Book().SetCurrentStoryItem(3);
  Book().SetCurrentLine(2);

  // The position is written as the button is pressed, not when the main menu loads, so a game
  // closed during the fade still keeps it. The scene index stored is the cursor's 1, though
  // scene_0 is still on the screen.
  Object("Canvas/Panel/Home")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(GlobalVariables::isNextScene(), 0);
  EXPECT_EQ(binding.Store().GetInt("currentScene", -1), 1);
  EXPECT_EQ(binding.Store().GetInt("currentStoryItem", -1), 3);
  EXPECT_EQ(binding.Store().GetInt("currentLine", -1), 2);
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_EQ(ActiveScene(), "scene_0");

  Seconds(kCoverTime + 0.1);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  GlobalVariables::SetStoryBook();  // what the main menu's hub does on entering
  EXPECT_EQ(Book().GetCurrentNumOfScene(), 1);
  EXPECT_EQ(Book().GetCurrentNumOfStoryItem(), 3);
  EXPECT_EQ(Book().GetCurrentNumOfLine(), 2);
}

TEST_F(SceneController, ARunStartedInAStorySceneGoesToTheMainMenuFirst) {
  GlobalVariables::SetStoryBook();
  ASSERT_TRUE(Start("scene_1"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(AdRequests(), 0) << "the story scene it left did not start";
  EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(SceneController, TheFirstStartOfAnInstallationOpensTheLanguageScreenOnce) {
  EnterMainMenu();
  auto* languages = Object("Canvas/StartLanguage")->GetComponent<engine::Animator>();
  EXPECT_TRUE(languages->GetBool("IsOpen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Prikazujem startni screen za jezike!!!"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Application.loadedLevelName = MainMenu"));

  // The second start of the menu is in the same world, so what the first one remembered is still
  // there. The log is emptied to keep the first start's message out of the check.
  log.Clear();
  ASSERT_TRUE(Start("MainMenu"));
  Frames(1);
  EXPECT_FALSE(Object("Canvas/StartLanguage")->GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Prikazujem startni screen za jezike!!!"));

  Controller().ShowInsertName();
  EXPECT_TRUE(Object("Canvas/InsertName")->GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Prikazujem screen za ubacivanje!!!"));
}

TEST_F(SceneController, TheChapterListIsFilledFromItsPlaceAndMissingItIsAnError) {
  EnterMainMenu();
  Controller().SetScrollChapters();
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll"});

  // Built from the inside out: Chapters under the canvas, then ChapterScroll, then Scroll, which
  // gives the path named in the error above.
  engine::GameObject* list = world.CreateObject(
      "Scroll",
      world.CreateObject("ChapterScroll", world.CreateObject("Chapters", Object("Canvas"))));
  auto* probe = static_cast<ChapterListProbe*>(list->AddComponent("ScrollManager"));
  Controller().SetScrollChapters();
  Controller().RefreshChapterInterface();
  EXPECT_EQ(probe->opened, (std::vector<std::string>{"Chapter", "Chapter"}));

  PlayChapter(0);
  Controller().RefreshChapterInterface();  // a story scene has nothing to refresh
  EXPECT_EQ(log.Errors().size(), 1u) << ErrorsText();
}

// The end menu after each chapter: the next chapter opens if it was closed, and is offered.
struct EndMenuCase {
  int finished;          // chapter index just finished
  ChapterStatus before;  // the next chapter's state on entering the menu
  ChapterStatus after;
};

TEST_F(SceneController, TheEndMenuOpensAClosedNextChapterAndOffersIt) {
  // The cases share one world, and each round ends back in a story scene, from which the next can
  // enter the end menu again.
  const EndMenuCase cases[] = {
      {0, ChapterStatus::Lock, ChapterStatus::Unlock},
      {1, ChapterStatus::FreeToUnlock, ChapterStatus::FreeToUnlock},  // it keeps waiting
      {0, ChapterStatus::Unlock, ChapterStatus::Unlock},
  };
  EnterMainMenu();
  PlayChapter(0);
  Seconds(1);
  for (const EndMenuCase& c : cases) {
    SCOPED_TRACE(c.finished);
    const int next = c.finished + 1;
    Book().listChapter[next].state = c.before;
    // What the director does at a chapter's end, then the controller's part.
    Book().SetCurrentChapter(next);
    // With finished 0 the cursor stands at chapter index 1, scene 0, before the menu is asked for;
    // the entry must then receive exactly {1}.
    Book().SetCurrentScene(0);
    Controller().GoToEndMenu();
    EXPECT_EQ(GlobalVariables::isNextScene(), 2);
    Seconds(kCoverTime + 0.1);
    ASSERT_EQ(ActiveScene(), "EndMenu");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->chapters, std::vector<int>{next});
    EXPECT_EQ(Book().listChapter[next].state, c.after);
    EXPECT_FALSE(Object("Canvas/MainMenu/CrossPromotion")->ActiveSelf())
        << "hidden after an early chapter";
    EXPECT_EQ(Object("Canvas/MainMenu/Finish")->GetTransform().AnchoredPosition(),
              (engine::Vec2{0, 260}));

    int ads = AdRequests();
    Seconds(kCoverTime + 0.1);
    EXPECT_EQ(Cover().CurrentStateName(), "Open");
    // In the end menu a refresh reaches the chapter entry, not the chapter list.
    Controller().RefreshChapterInterface();
    EXPECT_EQ(entry->statusChanges, 1);
    EXPECT_EQ(ads, AdRequests()) << "one request when the menu started";

    // Back into the next chapter's first scene, through the cover.
    Controller().GoToNextScene();
    Seconds(kCoverTime + 0.1);
    EXPECT_EQ(ActiveScene(), Book().listChapter[next].listStoryScene[0].nameScene);
    Seconds(kCoverTime + 0.1);
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

struct LongStoryEndMenu : SceneController {
  LongStoryEndMenu() : SceneController("story/chapters18") {}
};

TEST_F(LongStoryEndMenu, KeepsItsCrossPromotionFromTheEleventhChapterOn) {
  EnterMainMenu();
  for (int finished : {8, 9}) {
    SCOPED_TRACE(finished);
    // finished 8 and 9 put the cursor on chapter indices 9 and 10, the tenth and eleventh
    // chapters, one on each side of the limit in the test's name. Finish stands at x 0 without the
    // promotion and at -220 with it.
    GlobalVariables::SetChapterStory(finished + 1);
    ASSERT_TRUE(Start("EndMenu"));
    Frames(1);
    const bool early = finished + 1 <= ScenaControler::kLastChapterWithoutPromotion;
    EXPECT_EQ(Object("Canvas/MainMenu/CrossPromotion")->ActiveSelf(), !early);
    EXPECT_EQ(Object("Canvas/MainMenu/Finish")->GetTransform().AnchoredPosition().x,
              early ? 0 : -220);
    EXPECT_EQ(entry->chapters, std::vector<int>{finished + 1});
  }
}

}  // namespace
}  // namespace game
