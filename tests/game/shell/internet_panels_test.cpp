/*
 * Runs the whole game up to the main menu and tests the manager that lives across scenes and puts
 * a hidden copy of two panels into each scene's Canvas. Answers queued as native callbacks show or
 * hide the consent panel, and a repeating timed check hides the no-internet panel. The tests
 * follow those copies through scene loads, the panel's two buttons, a second manager and a scene
 * with no Canvas. The last one covers menu controls that are removed or disabled on load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/shell/InternetManager.h"
#include "game/shell/InternetPanels.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Both paths start at the Canvas of the current scene, so after a load the same path finds the new
// scene's copy.
constexpr const char* kConsent = "Canvas/PersonalizedAdsPanel";
constexpr const char* kNoInternet = "Canvas/NoInternetPanel";

// The whole game from its loading scene to the main menu, where the run-long objects are.
struct Panels : ::testing::Test, GameWorld {
  Panels() : GameWorld({Fixture("shell/panels")}) {}
  void SetUp() override {
    ASSERT_TRUE(Start("Loading"));
    ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 2));
  }
  InternetManager& Manager() { return *InternetManager::Instance(world); }
  // Loads within the running world, so the manager from SetUp stays. Start("Loading"), used
  // further down, brings in a second set of run-long objects instead. The new scene is in place
  // after one frame.
  void Load(const std::string& scene) {
    world.Scenes().LoadScene(scene);
    Frames(1);
    ASSERT_EQ(ActiveScene(), scene);
  }
  // The panel's own flag, whatever the state of its parents.
  bool Shown(const char* path) { return Object(path)->ActiveSelf(); }
  // Counts direct children of the Canvas with exactly this name, so a panel copied twice shows up
  // as 2.
  int CopiesOf(const std::string& name) {
    int n = 0;
    for (engine::GameObject* child : Object("Canvas")->Children()) n += child->Name() == name;
    return n;
  }
  void Consent(const std::string& answer) {
    // Queued for the receiving object by name, so it takes a frame to arrive.
    world.QueueNativeCallback("TarqestoCMS", "OnConsentCallback", answer);
    Frames(1);
  }
};

TEST_F(Panels, EveryScenesCanvasGetsAHiddenCopyOfEachPanelAndTheCheckStartsOnceForTheRun) {
  EXPECT_TRUE(Manager().startedChecking) << "started with the first scene after the loading one";
  EXPECT_FALSE(Shown(kConsent));
  EXPECT_FALSE(Shown(kNoInternet));
  // Taken on reaching the main menu, when the check has just begun, as the base for working out
  // its next beat.
  const double started = world.Time();

  // Scenes are left and entered again, so copies piling up from load to load would be noticed.
  for (const char* scene : {"EndMenu", "MainMenu", "EndMenu"}) {
    Seconds(1);
    Load(scene);
    EXPECT_EQ(CopiesOf("PersonalizedAdsPanel"), 1) << scene;
    EXPECT_EQ(CopiesOf("NoInternetPanel"), 1) << scene;
    EXPECT_FALSE(Shown(kConsent)) << scene;
  }
  // The check hides the no-internet panel on its own beat, which no scene load restarted.
  Object(kNoInternet)->SetActive(true);
  const double nextBeat = started + InternetManager::kCheckSeconds;
  // Stops half a second before the beat, and the one-second wait below ends half a second after
  // it. Had the last load restarted the check, about 3 seconds into the run, the beat would come
  // some 3 seconds late and the panel would still show. This needs kCheckSeconds to be longer than
  // about 3.5 seconds.
  Seconds(nextBeat - world.Time() - 0.5);
  EXPECT_TRUE(Shown(kNoInternet));
  Seconds(1);
  EXPECT_FALSE(Shown(kNoInternet)) << "HasInternet is always true";
  EXPECT_EQ(ErrorsText(), "");
}

TEST_F(Panels, OnlyTheExactAnswerTrueHidesTheConsentPanel) {
  struct Case {
    const char* answer;
    bool shown;
  };
  // The order makes each answer change something: shown, hidden, shown, hidden, shown. Without the
  // second "true", the panel would already be up from "True" and the empty answer would prove
  // nothing.
  for (Case c : {Case{"false", true}, Case{"true", false}, Case{"True", true}, Case{"true", false},
                 Case{"", true}}) {
    Consent(c.answer);
    EXPECT_EQ(Shown(kConsent), c.shown) << '"' << c.answer << '"';
  }
  // Its texts are the current language's, written as it shows.
  EXPECT_EQ(
      Object("Canvas/PersonalizedAdsPanel/Card/Question")->GetComponent<engine::Text>()->GetText(),
      LanguageManager::adsQuestion());
  // The panel is showing in the main menu at this point, so a copy that took over the old state
  // would be caught.
  Load("scene_1");
  EXPECT_FALSE(Shown(kConsent)) << "a new scene's copy starts hidden";
  Consent("false");
  EXPECT_TRUE(Shown(kConsent)) << "and shows on the next answer";
}

TEST_F(Panels, ContinuingOpensTheConsentDialogAndPutsThePanelAway) {
  Consent("false");
  ASSERT_TRUE(Tap("Canvas/PersonalizedAdsPanel/Card/Yes"));
  EXPECT_FALSE(Shown(kConsent));
  EXPECT_EQ(NativeCalls().back(), "CheckConsent()");
  // The other button quits the game; this one must not.
  EXPECT_FALSE(world.GetPlatform().QuitRequested());
}

TEST_F(Panels, ExitInAStorySceneSavesTheReadingPositionThenQuitsHalfASecondLater) {
  Load("scene_1");
  Seconds(3);
  ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  Seconds(3);
  // Moves off the start of the scene, so the saved line checked below is one that was reached by
  // reading.
  ASSERT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfLine(), 1);
  Consent("false");
  log.Clear();
  ASSERT_TRUE(Tap("Canvas/PersonalizedAdsPanel/Card/No"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "...Save progress.."));
  // No time has passed since the tap, so the save belongs to the tap itself and does not wait for
  // the quit.
  EXPECT_EQ(binding.Store().GetInt("currentLine"), 1);
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_FALSE(world.GetPlatform().QuitRequested()) << "not yet";
  // Checks either side of the delay: 0.1 seconds before it ends there is no request to quit, and
  // 0.05 seconds after it there is.
  Seconds(InternetPanels::kQuitDelay - 0.1);
  EXPECT_FALSE(world.GetPlatform().QuitRequested());
  Seconds(0.15);
  EXPECT_TRUE(world.GetPlatform().QuitRequested());
}

TEST_F(Panels, ExitOutsideAStorySceneQuitsWithoutSaving) {
  Consent("false");
  log.Clear();
  ASSERT_TRUE(Tap("Canvas/PersonalizedAdsPanel/Card/No"));
  Seconds(0.6);
  EXPECT_TRUE(world.GetPlatform().QuitRequested());
  // Looked for after the quit, so it covers the whole way from the tap to the end.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "...Save progress.."));
}

TEST_F(Panels, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  // Kept to compare by address later, since a replacement manager would look the same otherwise.
  InternetManager* first = &Manager();
  ASSERT_TRUE(Start("Loading"));  // its run-long objects are copies now
  Frames(1);
  std::vector<InternetManager*> managers;
  for (engine::GameObject* root : world.Roots())
    for (InternetManager* m : root->GetComponentsInChildren<InternetManager>(true))
      managers.push_back(m);
  // Comparing the whole list checks both that one manager is left and that it is the first.
  EXPECT_EQ(managers, std::vector<InternetManager*>{first});
  EXPECT_EQ(InternetManager::Instance(world), first);

  ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 2));
  // A leftover second manager would have added its own copy and made this 2.
  EXPECT_EQ(CopiesOf("PersonalizedAdsPanel"), 1) << "one manager copies the panels";
  Consent("false");
  EXPECT_TRUE(Shown(kConsent));
}

TEST_F(Panels, ASceneWithoutCanvasGetsNoCopiesAndShowingDoesNothing) {
  Load("NoCanvas");
  EXPECT_EQ(Manager().refPAP.Get(), nullptr);
  EXPECT_EQ(Manager().canvasInScene.Get(), nullptr);
  Consent("false");
  // Shown directly as well, because the manager holds no panel here and must do nothing. The wait
  // that follows lets the timed check meet the same empty references.
  Manager().EnableNoInternetPanel(true);
  Seconds(InternetManager::kCheckSeconds);
  EXPECT_EQ(ErrorsText(), "");
  // The missing Canvas leaves no lasting mark: the next scene that has one gets its single copy
  // again.
  Load("MainMenu");
  EXPECT_EQ(CopiesOf("PersonalizedAdsPanel"), 1);
}

TEST_F(Panels, MarkedMenuControlsAreTakenOut) {
  Load("Markers");
  Frames(1);
  EXPECT_EQ(world.Find("Canvas/Consent", true), nullptr) << "gone before its first frame";
  // Unlike Consent, which is removed whole, this object stays. Its image and button are disabled,
  // its Badge is removed and its Label is kept.
  engine::GameObject* promotion = Object("Canvas/Promotion");
  EXPECT_FALSE(promotion->GetComponent<engine::Image>()->Enabled());
  EXPECT_FALSE(promotion->GetComponent<engine::Button>()->Enabled());
  EXPECT_EQ(world.Find("Canvas/Promotion/Badge", true), nullptr);
  EXPECT_NE(world.Find("Canvas/Promotion/Label"), nullptr);
  EXPECT_FALSE(Tap("Canvas/Promotion")) << "inert";
}

}  // namespace
}  // namespace game
