/*
 * Drives the main menu's developer panel by taps and by direct calls to HelpTest: who sees its
 * switch, how it steps through chapters and scenes, where a chosen scene or story item puts the
 * story cursor, and what a reset leaves in the store. EnterAs comes first, as the stored name
 * decides whether the switch shows; OpenPanel then presses it. The last test needs no menu and
 * saves a screenshot under a fixed clock.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "game/testpanel/HelpTest.h"
#include "tests/game/chapters/MenuWorld.h"
#include "tests/game/story/StoryTestText.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using testing_support::Fixture;

const std::string kMenu = "Canvas/MainMenu/";

// The main menu with its developer panel, on the bundled story or on one of five scenes.
struct TestPanel : ::testing::Test, testing::MenuWorld {
  explicit TestPanel(const std::string& story = "") {
    if (!story.empty()) resources->AddFolder(Fixture(story));
  }

  // The main menu of a returning player of that name.
  void EnterAs(const std::string& name) {
    binding.Store().SetString("myname", name);
    EnterMainMenu();
  }
  bool Shown(const std::string& path) {
    engine::GameObject* object = Object(kMenu + path);
    // A missing object and a hidden one both count as not shown, and so does an active object
    // under an inactive parent.
    return object != nullptr && object->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = Object(kMenu + path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(no text)";
  }
  // The panel, opened by its switch.
  void OpenPanel() {
    ASSERT_TRUE(Tap(kMenu + "TestON"));
    ASSERT_TRUE(Shown("TestCoshka"));
  }
  HelpTest& Panel() { return *Object("Canvas/MainMenu")->GetComponent<HelpTest>(); }
  std::string Cursor() { return CursorText(Book()); }
  // The same five positions as Cursor, but from the settings: chapter, scene, story item, answer,
  // line. An absent key reads as 99, so it cannot pass for a stored 0.
  std::string StoredCursor() {
    std::string text;
    for (const char* key :
         {"currentChapter", "currentScene", "currentStoryItem", "currentAnswer", "currentLine"})
      text += (text.empty() ? "" : "/") + std::to_string(binding.Store().GetInt(key, 99));
    return text;
  }
};

struct SceneTestPanel : TestPanel {
  SceneTestPanel() : TestPanel("story/testpanel") {}
};

TEST_F(TestPanel, TheSwitchShowsForTheDeveloperNameOnly) {
  ASSERT_EQ(HelpTest::DeveloperName(), "Qubadorn") << "the build setting's default";
  EnterAs("Qubadorn");
  EXPECT_TRUE(Shown("TestON")) << "at once after the restore";
  EXPECT_FALSE(Shown("TestCoshka")) << "the panel itself opens on a press";

  // A change of case or one more character is enough to hide the switch, and it hides without a
  // frame being run.
  for (const char* other : {"Player", "qubadorn", "Qubadorn2"}) {
    GlobalVariables::SetMyName(other);
    EXPECT_FALSE(Shown("TestON")) << other;
  }
  GlobalVariables::SetMyName("Qubadorn");
  EXPECT_TRUE(Shown("TestON"));
  OpenPanel();
}

TEST_F(TestPanel, AnotherPlayerNeverSeesTheSwitch) {
  EnterAs("Player");
  EXPECT_FALSE(Shown("TestON"));
  std::string problem;
  EXPECT_FALSE(driver.Tap(kMenu + "TestON", &problem));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(SceneTestPanel, StepsFromTheLastChapterToTheFirstAndShowsItsScenes) {
  EnterAs("Qubadorn");
  OpenPanel();
  // chapNum counts from 0, so 2 is Chapter 3. One press goes round from 2 to 0, and two more lead
  // back to 2.
  EXPECT_EQ(HelpTest::chapNum(), 2) << "the last story chapter first";
  EXPECT_EQ(TextOf("TestChapter/Label"), "Chapter 3");
  EXPECT_TRUE(Shown("TestCoshka/1"));
  EXPECT_FALSE(Shown("TestCoshka/2"));

  ASSERT_TRUE(Tap(kMenu + "TestChapter"));
  EXPECT_EQ(HelpTest::chapNum(), 0);
  EXPECT_EQ(TextOf("TestChapter/Label"), "Chapter 1");
  // The first chapter's five scenes in button order; 95a on button 1 is the one with story items.
  // Buttons from 5 up must be hidden.
  const std::vector<std::string> ids = {"1", "95a", "8b", "3", "4"};
  for (int i = 0; i < HelpTest::kButtonCount; ++i) {
    const std::string button = "TestCoshka/" + std::to_string(i);
    SCOPED_TRACE(button);
    ASSERT_EQ(Shown(button), i < 5);
    if (i >= 5) continue;
    EXPECT_EQ(TextOf(button + "/Text"), ids[i]);
    // The scene with story items opens their buttons (action 3) instead of playing at once.
    const bool items = ids[i] == "95a";
    const engine::UiEvent<>& click =
        Object(kMenu + button)->GetComponent<engine::Button>()->OnClick();
    EXPECT_TRUE(click.BindingEnabled(0));
    EXPECT_EQ(click.BindingEnabled(1), !items);
    EXPECT_EQ(click.BindingEnabled(2), !items);
    EXPECT_EQ(click.BindingEnabled(3), items);
  }

  ASSERT_TRUE(Tap(kMenu + "TestChapter"));
  ASSERT_TRUE(Tap(kMenu + "TestChapter"));
  EXPECT_EQ(TextOf("TestChapter/Label"), "Chapter 3");
  // Button 2 held scene 8b in the first chapter and has no scene in the last, so it shows whether
  // stepping clears old buttons.
  EXPECT_FALSE(Shown("TestCoshka/2")) << "the first chapter's buttons hidden again";
}

TEST_F(SceneTestPanel, ASceneWithStoryItemsOffersThemAndAnItemPlaysFromThere) {
  EnterAs("Qubadorn");
  OpenPanel();
  ASSERT_TRUE(Tap(kMenu + "TestChapter"));
  ASSERT_TRUE(Tap(kMenu + "TestCoshka/1"));
  EXPECT_EQ(ActiveScene(), "MainMenu") << "a scene with items waits for the item";
  EXPECT_EQ(Cursor(), "0/1/0/-1/0");
  EXPECT_EQ(StoredCursor(), "0/1/0/-1/0");
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  ASSERT_TRUE(Shown("TestCoshkaItems"));
  for (int i = 0; i < HelpTest::kButtonCount; ++i)
    EXPECT_EQ(Shown("TestCoshkaItems/" + std::to_string(i)), i < 2) << i;

  // A scene without items leaves the item buttons as they are.
  Panel().SetNextSceneParam(Object(kMenu + "TestCoshka/3"));
  // The method is called directly, so the button's other actions do not run and the menu stays
  // open for the checks that follow.
  EXPECT_EQ(Cursor(), "0/3/0/-1/0");
  EXPECT_TRUE(Object(kMenu + "TestCoshkaItems/1")->ActiveSelf());
  EXPECT_FALSE(Object(kMenu + "TestCoshkaItems/2")->ActiveSelf());

  // Puts the cursor back on the scene with items; otherwise the item press would start from scene
  // position 3.
  Panel().SetNextSceneParam(Object(kMenu + "TestCoshka/1"));
  ASSERT_TRUE(Tap(kMenu + "TestCoshkaItems/1"));
  EXPECT_EQ(binding.Store().GetInt("currentStoryItem"), 1);
  Seconds(1.5);
  EXPECT_EQ(ActiveScene(), "scene_95a");
  EXPECT_EQ(Cursor(), "0/1/1/-1/0");
  ASSERT_NE(Book().GetCurrentLine(), nullptr);
  EXPECT_EQ(Book().GetCurrentLine()->textLine, "The second item.");
}

TEST_F(TestPanel, ResetSettingsStoreLeadsToAFirstStart) {
  EnterAs("Qubadorn");
  // Next scene, chapter state and clothes are each changed first, so that the checks after the
  // reset can tell a cleared store from an untouched one.
  GlobalVariables::SetNextScene("4");
  GlobalVariables::SetChapterStatus(3, ChapterStatus::Unlock);
  GlobalVariables::SetMyClothes("Summer");
  OpenPanel();
  ASSERT_TRUE(Tap(kMenu + "TestTools/ButtonReset"));
  EXPECT_EQ(binding.Store().Keys(), std::vector<std::string>{});
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "HelpTest.ResetSettingsStore"), 1);

  // Starts again on the emptied store, so the values below must be defaults or the book's own, not
  // those set above.
  ASSERT_TRUE(Start("MainMenu"));
  Seconds(1);
  EXPECT_TRUE(Object("Canvas/StartLanguage")->ActiveSelf()) << "the first start's language screen";
  EXPECT_EQ(GlobalVariables::strMyName(), "Player");
  EXPECT_EQ(GlobalVariables::strMyChlothes(), "Casual");
  EXPECT_EQ(Cursor(), "0/0/0/-1/0");
  EXPECT_EQ(Book().listChapter[3].state, ChapterStatus::Lock) << "as the book has it";
  EXPECT_FALSE(binding.Store().HasKey("NextScene_scene_1"));
  EXPECT_FALSE(Shown("TestON"));
}

TEST(TestPanelScreenshot, GoesToDataSaveNamedByTheLocalTime) {
  engine::LogCapture log;
  testing_support::TempFolder temp;
  testing_support::GameStateBinding binding;
  engine::World& world = binding.World();
  // The settings file lies in the temporary folder, and the picture is expected in DataSave beside
  // it.
  world.SetSettings(engine::SettingsStore::Open(temp / "settings.db"));
  // 2027-03-04 05:06:07 UTC, an hour behind the device's local time.
  world.GetPlatform().SetClock([] { return engine::ClockReading{1804136767, 3600}; });

  // No screen capture is set yet, so this call can save nothing: one error and no success line.
  HelpTest::SaveScreenShoot();
  EXPECT_EQ(log.Errors().size(), 1u) << "a host that shows no screen says so";
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "--- TakeScreenShot : "), 0);

  std::vector<std::filesystem::path> captured;
  world.GetPlatform().SetScreenCapture(
      [&](const std::filesystem::path& file) { captured.push_back(file); });
  HelpTest::SaveScreenShoot();
  // 05:06:07 UTC plus 3600 seconds is 06:06:07 local, and the numbers are written without leading
  // zeros.
  const std::string file = (temp / "DataSave/scr_2027_3_4_6_6_7.png").string();
  EXPECT_EQ(captured, std::vector<std::filesystem::path>{file});
  // The capture function above just records the path, so the folder has to come from
  // SaveScreenShoot.
  EXPECT_TRUE(std::filesystem::is_directory(temp / "DataSave"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "--- TakeScreenShot : " + file), 1);
}

}  // namespace
}  // namespace game
