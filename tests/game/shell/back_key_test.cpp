// The back key on every screen: what it presses, the pop-up before the screen below it, the
// frame it goes down in only, and nothing while the service client has switched input off.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/serviceclient/Input.h"
#include "game/state/GlobalVariables.h"
#include "tests/game/shell/ShellWorld.h"

namespace game {
namespace {

using engine::LogLevel;

struct BackKey : ::testing::Test, testing::ShellWorld {
  // A failed ASSERT returns from this helper only, and the test that called it carries on. The
  // path in the message tells which tap it was. The half second lets the panels finish moving
  // before the next step.
  void TapAndSettle(const std::string& path) {
    ASSERT_TRUE(Tap(path)) << path;
    Seconds(0.5);
  }
};

TEST_F(BackKey, EachScreenOfTheMainMenuClosesToTheOneBelowAndTheTitleScreenAsksToExit) {
  struct Case {
    const char* screen;
    // Tapped in order, each after the last has settled. The name screen needs two: the options
    // button, then SetName on the options card.
    std::vector<const char*> taps;  // from the title screen
    const char* state;              // the back key's state there
    // The name screen opens over the options without replacing them, so after the key the menu is
    // "Options" and the state falls back from "name" to "options".
    const char* menuAfter;          // the full-screen menu after the key
    const char* stateAfter;
  };
  const Case cases[] = {
      {"chapters", {"Canvas/MainMenu/ButtonPlay"}, "chapters", "MainMenu", "exit"},
      {"options", {"Canvas/MainMenu/ButtonOptions"}, "options", "MainMenu", "exit"},
      {"name over options",
       {"Canvas/MainMenu/ButtonOptions", "Canvas/Options/Card/SetName"},
       "name",
       "Options",
       "options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Each case enters the menu anew, so a screen left open by a failed case does not mislead the
    // next.
    EnterMainMenu();
    for (const char* tap : c.taps) TapAndSettle(tap);
    EXPECT_EQ(BackKeyState(), c.state);
    Back();
    EXPECT_EQ(CurrentMenu(), c.menuAfter);
    EXPECT_FALSE(Shown("Canvas/InsertName"));
    EXPECT_EQ(BackKeyState(), c.stateAfter);
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Radimo escape za ") + c.state));
    EXPECT_EQ(Sent("startAction(\"Exit\")"), 0) << "only the title screen asks to exit";
    log.Clear();
  }

  EnterMainMenu();
  EXPECT_EQ(BackKeyState(), "exit");
  Back();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Radimo escape za exit"));
  EXPECT_EQ(Sent("startAction(\"Exit\")"), 1);
  EXPECT_EQ(CurrentMenu(), "MainMenu");
}

// Choosing a language leads on to the name screen with no options screen beneath it, so here the
// key falls back to "exit" and not to "options".
TEST_F(BackKey, OnTheFirstStartTheNameScreenClosesToTheTitleScreen) {
  EnterFirstStart();
  EXPECT_TRUE(Open("Canvas/StartLanguage"));
  TapAndSettle("Canvas/StartLanguage/Panel/Languages/_fr");
  EXPECT_TRUE(Open("Canvas/InsertName"));
  EXPECT_EQ(BackKeyState(), "name");
  Back();
  EXPECT_FALSE(Shown("Canvas/InsertName"));
  EXPECT_EQ(BackKeyState(), "exit");
  EXPECT_EQ(GlobalVariables::strMyName(), "Player") << "closing keeps the name";
}

TEST_F(BackKey, AnOpenPopUpComesFirstAndItsCloseButtonIsPressed) {
  // Has to be in the store before the menu is entered, since entering it is what brings up the
  // pop-up.
  binding.Store().SetInt("ShowPopUpUpdate", 1);
  EnterMainMenu();
  ASSERT_TRUE(Open("Canvas/PopUp"));
  Back();
  // The pop-up is logged under its own word, not under the state of the screen below, which would
  // have been "exit" and would have sent the Exit action.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Radimo escape za popUp!!!"));
  EXPECT_FALSE(Shown("Canvas/PopUp"));
  EXPECT_EQ(Sent("startAction(\"Exit\")"), 0);

  // The finish-previous message over the chapters screen: its own close button.
  TapAndSettle("Canvas/MainMenu/ButtonPlay");
  // Pressed through its component, not by a touch on the screen.
  Entry("2")->GetComponent<engine::Button>()->Press();
  Seconds(0.5);
  ASSERT_TRUE(Open("Canvas/PopUp"));
  Back();
  EXPECT_FALSE(Shown("Canvas/PopUp"));
  EXPECT_EQ(CurrentMenu(), "Chapters") << "the screen below stays";
  // With the pop-up gone, the same key now reaches the chapters screen. One press closes one
  // layer.
  Back();
  EXPECT_EQ(CurrentMenu(), "MainMenu");
}

TEST_F(BackKey, InAStorySceneAndTheEndMenuItGoesHomeSavingThePlace) {
  // Both scenes report the state "story", so one body serves them. The main menu is entered before
  // each, because the first pass ends with a scene change.
  for (const char* scene : {"scene_1", "EndMenu"}) {
    SCOPED_TRACE(scene);
    EnterMainMenu();
    ASSERT_TRUE(Start(scene));
    Seconds(1.5);
    EXPECT_EQ(BackKeyState(), "story");
    log.Clear();
    // Longer than the usual half second, to leave time for the main menu to load after the key.
    Back(1.5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "...Save progress..")) << ErrorsText();
    EXPECT_EQ(ActiveScene(), "MainMenu");
  }
}

TEST_F(BackKey, CountsOnlyTheFrameItGoesDownPressesAtOnceAndDoesNothingWhileInputIsOff) {
  EnterMainMenu();
  TapAndSettle("Canvas/MainMenu/ButtonPlay");
  // Held: the chapters screen closes, and the title screen below does not ask to exit.
  HoldBack(60);
  Seconds(0.5);
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  // Of the 60 frames held, only the first may count. If the others did too, a later one would find
  // the title screen in state "exit" and send the action.
  EXPECT_EQ(Sent("startAction(\"Exit\")"), 0);

  // Pressed at once, the screen still fading in: the key presses a button that a finger
  // could not press yet, and the title screen, caught while fading out, comes back.
  ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonPlay"));
  // Guards the test itself: had the fade already ended, the key would press an ordinary button and
  // the case would prove nothing. This is also why the tap before it does not wait.
  ASSERT_FALSE(Object("Canvas/Chapters/ButtonBack")->GetComponent<engine::Button>()->IsPressable());
  Back(1);
  // Checked in three ways, since an interrupted fade could leave them at odds: the manager's
  // current menu, the title panel's open flag and the active state of the chapters panel.
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  EXPECT_TRUE(Open("Canvas/MainMenu"));
  EXPECT_FALSE(Shown("Canvas/Chapters"));

  TapAndSettle("Canvas/MainMenu/ButtonOptions");
  Input::TurnOffUserInteraction(world);
  log.Clear();
  Back();
  EXPECT_EQ(CurrentMenu(), "Options");
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Radimo escape za options"));
  // A new press works as soon as input is back, so the ignored one left nothing behind that blocks
  // the key.
  Input::TurnOnUserInteraction(world);
  Back();
  EXPECT_EQ(CurrentMenu(), "MainMenu");
}

TEST_F(BackKey, AStateWithoutItsButtonDoesNothingButSaySo) {
  EnterMainMenu();
  auto* key = Object("Canvas")->GetComponent<EscapeButton>();
  // Only the key's reference is emptied; the button itself stays in the scene. The state is then
  // set by hand while the title screen shows, so the current menu should stay "MainMenu"
  // throughout.
  key->btnChapterExit = {};
  key->SetStateToEscape("chapters");
  Back();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "EscapeButton on Canvas: no btnChapterExit for the back key in state "
                           "chapters"));
  // A state the key has no button for is still logged like the others, but it presses nothing and
  // raises no error.
  key->SetStateToEscape("somewhere");
  Back();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Radimo escape za somewhere"));
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  EXPECT_TRUE(log.Errors().empty()) << ErrorsText();
}

TEST_F(BackKey, WithoutItsPopUpObjectItGoesByItsStateEvenWithThePopUpShown) {
  binding.Store().SetInt("ShowPopUpUpdate", 1);
  EnterMainMenu();
  ASSERT_TRUE(Open("Canvas/PopUp"));
  // Emptied only after the pop-up is seen open, so the pop-up is really there and just the key has
  // lost sight of it. The key then follows the state "exit" and sends the action with the pop-up
  // still up.
  Object("Canvas")->GetComponent<EscapeButton>()->popUpMenu = {};
  Back();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Radimo escape za popUp!!!"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Radimo escape za exit"));
  EXPECT_EQ(Sent("startAction(\"Exit\")"), 1);
  EXPECT_TRUE(Open("Canvas/PopUp")) << "nothing pressed its close button";
  EXPECT_TRUE(log.Errors().empty()) << ErrorsText();
}

}  // namespace
}  // namespace game
