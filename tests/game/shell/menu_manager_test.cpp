/*
 * Drives MenuManager and Menu through direct calls on a small canvas made in code, then checks
 * animator flags, active objects and log lines. Full-screen menus and pop-up panels are tracked
 * apart: CurrentMenu and LastMenu for the former, openObject and lastOpenObject for the latter. A
 * test builds its scene inside a batch, and those that go on to switch menus or play panels mostly
 * run a frame first, so that the manager's own start is over. Waits are chosen against the
 * animation lengths, so changing those lengths can break the tests.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputGroup.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "tests/support/GameUiWorld.h"

namespace game {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::LogLevel;

// A scene like the main menu: "Canvas" with the menu switcher, three full-screen menus (the
// main menu shown at start, options and chapters hidden) and two panels opened by buttons.
class Menus : public ::testing::Test {
 protected:
  testing_support::GameUiWorld ui;
  GameObject* canvas = nullptr;
  MenuManager* manager = nullptr;
  Menu* mainMenu = nullptr;
  Menu* options = nullptr;
  Menu* chapters = nullptr;
  Animator* popUp = nullptr;
  Animator* info = nullptr;

  // The argument names the object behind mainMenu, which lets a test reach the manager's behaviour
  // for a start menu not called "MainMenu". The references and the hide list are filled in before
  // EndBatch, and their effect can be seen as soon as Build returns, without a frame.
  void Build(const std::string& startMenuName = "MainMenu") {
    ui.world.BeginBatch();
    canvas = ui.Object("Canvas");
    manager = canvas->AddComponent<MenuManager>();
    mainMenu = AddMenu(startMenuName);
    options = AddMenu("Options");
    chapters = AddMenu("Chapters");
    popUp = ui.Panel("PopUp", canvas);
    info = ui.Panel("Info", canvas);
    manager->CurrentMenu = mainMenu->GetRef<Menu>();
    // The start menu is in the hide list as well, yet it has to stay visible: the manager spares
    // the current menu.
    for (Menu* m : {mainMenu, options, chapters})
      manager->disabledObjects.push_back(m->GetGameObject().GetRef());
    ui.world.EndBatch();
  }

  // Animator, InputGroup and Menu share one object, which is why AnimatorOf and the input test can
  // get from a Menu to the other two with GetComponent.
  Menu* AddMenu(const std::string& name) {
    Animator* a = ui.Panel(name, canvas);
    a->GetGameObject().AddComponent<engine::InputGroup>();
    return a->GetGameObject().AddComponent<Menu>();
  }

  static Animator* AnimatorOf(Menu* m) { return m->GetGameObject().GetComponent<Animator>(); }
  // Reads the requested state, which changes at once, while the animation follows over later
  // frames. Tests that care about the animation itself ask for CurrentStateName.
  static bool Open(Animator* a) { return a->GetBool("IsOpen"); }
  // Active is not the same as open: a menu that was told to close stays active while its closing
  // animation plays.
  static bool Shown(Menu* m) { return m->GetGameObject().ActiveSelf(); }
};

TEST_F(Menus, StartHidesAllButTheStartMenuAndShowsTheMainMenuAgainOverItself) {
  Build();
  EXPECT_TRUE(Shown(mainMenu));
  EXPECT_FALSE(Shown(options));
  EXPECT_FALSE(Shown(chapters));
  ui.Frames(1);
  // The main menu was closed and opened again, so it is its own last menu.
  EXPECT_TRUE(mainMenu->IsOpen());
  EXPECT_EQ(manager->CurrentMenu.Get(), mainMenu);
  EXPECT_EQ(manager->LastMenu.Get(), mainMenu);
}

// With the start object called "EndMenu" the close-and-reopen of the main menu does not take
// place, so LastMenu stays empty both after the start and after an explicit ShowMenu of the
// current menu.
TEST_F(Menus, AnyOtherStartMenuIsNotShownAgain) {
  Build("EndMenu");
  ui.Frames(1);
  EXPECT_FALSE(mainMenu->IsOpen()) << "left to the scene's own starting value";
  EXPECT_TRUE(manager->LastMenu.Empty());
  manager->ShowMenu(mainMenu);  // the current menu, not named "MainMenu"
  EXPECT_FALSE(mainMenu->IsOpen());
  EXPECT_TRUE(manager->LastMenu.Empty());
}

TEST_F(Menus, ShowMenuSwitchesAndLastMenuIsOneStepOfHistory) {
  Build();
  ui.Frames(1);
  manager->ShowMenu(options);
  EXPECT_TRUE(Shown(options));
  EXPECT_TRUE(options->IsOpen());
  EXPECT_FALSE(mainMenu->IsOpen());
  EXPECT_EQ(manager->LastMenu.Get(), mainMenu);

  manager->ShowMenu(options);  // the current menu again: nothing
  EXPECT_EQ(manager->LastMenu.Get(), mainMenu);
  EXPECT_TRUE(options->IsOpen());

  // A null menu is ignored and does not clear the current one.
  manager->ShowMenu(nullptr);
  EXPECT_EQ(manager->CurrentMenu.Get(), options);

  // Current and last trade places on each call: options/main becomes main/options, then
  // options/main again. No older menu is remembered.
  manager->ShowLastMenu();  // back to the main menu; twice swaps back
  EXPECT_EQ(manager->CurrentMenu.Get(), mainMenu);
  EXPECT_EQ(manager->LastMenu.Get(), options);
  manager->ShowLastMenu();
  EXPECT_EQ(manager->CurrentMenu.Get(), options);
  EXPECT_TRUE(options->IsOpen());
  EXPECT_FALSE(mainMenu->IsOpen());
}

// Input follows the animator's state and not IsOpen, so a menu already asked to open still refuses
// touches until it has reached "Open".
TEST_F(Menus, AMenuTakesInputOnlyWhileRestingOpen) {
  Build();
  ui.Frames(1);
  manager->ShowMenu(options);
  auto* group = options->GetGameObject().GetComponent<engine::InputGroup>();
  // The button has no group of its own; whether it can be pressed is decided by the InputGroup on
  // its parent.
  auto* button = ui.Object("Play", &options->GetGameObject())->AddComponent<engine::Button>();
  ui.Frames(2);
  EXPECT_EQ(AnimatorOf(options)->CurrentStateName(0), "Opening");
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksTouches());
  EXPECT_FALSE(button->IsPressable());

  ui.Seconds(0.3);
  EXPECT_EQ(AnimatorOf(options)->CurrentStateName(0), "Open");
  EXPECT_TRUE(group->Interactable());
  EXPECT_TRUE(group->BlocksTouches());
  EXPECT_TRUE(button->IsPressable());

  // Showing another menu closes this one, and its input is cut while it is still closing, not
  // after.
  manager->ShowMenu(chapters);
  ui.Frames(2);
  EXPECT_FALSE(group->Interactable()) << "closing";
  EXPECT_FALSE(button->IsPressable());
}

TEST_F(Menus, TheEndOfTheCloseAnimationHidesTheMenu) {
  Build();
  // ShowMenu only starts the closing; it is the cue at the end of that animation that calls
  // ResetObject and deactivates the object. Hence the menu is still shown right after the switch
  // and hidden half a second later.
  AnimatorOf(options)->BindCue("CloseEnd", "ResetObject");
  ui.Frames(1);
  manager->ShowMenu(options);
  ui.Seconds(0.5);
  manager->ShowMenu(mainMenu);
  EXPECT_TRUE(Shown(options));
  ui.Seconds(0.5);
  EXPECT_FALSE(Shown(options));
}

TEST_F(Menus, MenusFillTheirAnchorsWhenCreated) {
  ui.world.BeginBatch();
  GameObject* panel = ui.Object("Options");
  panel->GetTransform().SetAnchors({0, 0}, {1, 1});
  // Offsets other than zero are set before the Menu is added, so the zeros found afterwards can
  // only come from the Menu stretching itself over its anchors.
  panel->GetTransform().SetOffsetMin({12, 30});
  panel->GetTransform().SetOffsetMax({-5, -7});
  panel->AddComponent<Menu>();
  ui.world.EndBatch();
  EXPECT_EQ(panel->GetTransform().OffsetMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(panel->GetTransform().OffsetMax(), (engine::Vec2{0, 0}));
}

// Traces openObject/lastOpenObject through the calls: PopUp opens, then Info/PopUp, then none/Info
// when Info is asked for again, and ShowLastAnimation brings Info back. The info line names the
// panel being closed, so the first opening logs nothing.
TEST_F(Menus, PlayOpenAnimationKeepsOnePanelOpen) {
  Build();
  ui.Frames(1);
  popUp->GetGameObject().SetActive(false);
  manager->PlayOpenAnimation(popUp);
  EXPECT_TRUE(popUp->GetGameObject().ActiveSelf()) << "a hidden panel is shown";
  EXPECT_TRUE(Open(popUp));
  EXPECT_EQ(manager->openObject.Get(), popUp);
  EXPECT_TRUE(ui.log.Texts(LogLevel::Info).empty());

  // Another panel: the first closes as the second opens.
  manager->PlayOpenAnimation(info);
  EXPECT_FALSE(Open(popUp));
  EXPECT_TRUE(Open(info));
  EXPECT_EQ(manager->openObject.Get(), info);
  EXPECT_EQ(manager->lastOpenObject.Get(), popUp);
  EXPECT_TRUE(ui.log.Contains(LogLevel::Info, "Animator PopUp"));

  // The same panel again: it closes, and nothing is open.
  manager->PlayOpenAnimation(info);
  EXPECT_FALSE(Open(info));
  EXPECT_TRUE(manager->openObject.Empty());
  EXPECT_EQ(manager->lastOpenObject.Get(), info);
  EXPECT_TRUE(ui.log.Contains(LogLevel::Info, "Animator Info"));

  manager->ShowLastAnimation();
  EXPECT_TRUE(Open(info));
  EXPECT_EQ(manager->openObject.Get(), info);
}

TEST_F(Menus, ShowLastAnimationWithoutOneDoesNothing) {
  Build();
  ui.Frames(1);
  manager->ShowLastAnimation();
  manager->PlayOpenAnimation(nullptr);
  EXPECT_TRUE(manager->openObject.Empty());
  EXPECT_FALSE(Open(popUp));
}

// The single operations bypass openObject: Info opens and closes while PopUp stays the recorded
// open panel.
TEST_F(Menus, SingleOperationsLeaveTheOpenPanelAlone) {
  Build();
  ui.Frames(1);
  manager->PlayOpenAnimation(popUp);
  EXPECT_TRUE(manager->PlayOpenSingleAnimaton(info));
  EXPECT_TRUE(Open(info));
  EXPECT_TRUE(Open(popUp)) << "any number of panels open this way";

  // Already open: reports false and changes nothing, also not the running animation.
  ui.Seconds(0.1);
  EXPECT_EQ(info->CurrentStateName(0), "Opening");
  // Taken partway through the opening; had the second call restarted the animation, this time
  // would have jumped back.
  float opened = info->NormalizedTime(0);
  EXPECT_FALSE(manager->PlayOpenSingleAnimaton(info));
  EXPECT_TRUE(Open(info));
  EXPECT_FLOAT_EQ(info->NormalizedTime(0), opened);
  EXPECT_EQ(manager->openObject.Get(), popUp);

  manager->PlayStopSingleAnimaton(info);
  EXPECT_FALSE(Open(info));
  EXPECT_EQ(manager->openObject.Get(), popUp);
  EXPECT_FALSE(manager->PlayOpenSingleAnimaton(nullptr));
}

// The trigger starts the opening state directly, so the flag stays false and cannot be used to
// tell that the panel is showing.
TEST_F(Menus, TheTriggerPlaysTheOpeningOnceWithoutIsOpen) {
  Build();
  ui.Frames(1);
  manager->PlayOpenSingleAnimatonTrigger(info);
  EXPECT_FALSE(Open(info));
  ui.Frames(1);
  EXPECT_EQ(info->CurrentStateName(0), "Opening");
}

TEST_F(Menus, ReOpenClosesAnOpenPanelAndOpensItHalfASecondLater) {
  Build();
  ui.Frames(1);
  manager->PlayReOpenAnimation(info);  // closed: opens at once
  EXPECT_TRUE(Open(info));
  ui.Seconds(0.4);
  ASSERT_EQ(info->CurrentStateName(0), "Open");

  manager->PlayReOpenAnimation(info);
  EXPECT_FALSE(Open(info));
  // 0.48 s falls just short of the half-second wait and the next 0.03 s makes 0.51 s, just past
  // it. The flag is then set, and one more frame lets the animator act on it.
  ui.Seconds(0.48);
  EXPECT_FALSE(Open(info));
  EXPECT_EQ(info->CurrentStateName(0), "Closed") << "it really closes in between";
  ui.Seconds(0.03);
  EXPECT_TRUE(Open(info));
  ui.Frames(1);
  EXPECT_EQ(info->CurrentStateName(0), "Opening");
}

// The first call at 0 s would reopen the panel at 0.5 s. The third call, at 0.2 s, moves that to
// 0.7 s, so the panel is still closed at 0.6 s and open at 0.75 s.
TEST_F(Menus, ReOpenWithinTheWait) {
  Build();
  ui.Frames(1);
  manager->PlayOpenSingleAnimaton(info);
  ui.Seconds(0.4);
  manager->PlayReOpenAnimation(info);
  ui.Seconds(0.2);

  // Still closed: it opens at once; the wait runs on and finds it open.
  manager->PlayReOpenAnimation(info);
  EXPECT_TRUE(Open(info));

  // Open again within the wait (here by the call above): it closes and the wait restarts.
  manager->PlayReOpenAnimation(info);
  EXPECT_FALSE(Open(info));
  ui.Seconds(0.4);  // 0.6 s after the first call
  EXPECT_FALSE(Open(info)) << "the first wait was stopped";
  ui.Seconds(0.15);
  EXPECT_TRUE(Open(info));
}

// The caller passes an object, and the operation picks the component it needs: a Menu for
// ShowMenu, an Animator for the panel operations. A true result does not mean that something was
// played, as the object without an animator shows.
TEST_F(Menus, OperationsByNameTakeTheComponentOfTheBoundObject) {
  Build();
  ui.Frames(1);
  EXPECT_TRUE(manager->CallOperation("ShowMenu", options->GetGameObject().GetRef()));
  EXPECT_EQ(manager->CurrentMenu.Get(), options);
  EXPECT_TRUE(manager->CallOperation("PlayOpenAnimation", popUp->GetGameObject().GetRef()));
  EXPECT_TRUE(Open(popUp));
  EXPECT_TRUE(manager->CallOperation("PlayReOpenAnimation", info->GetGameObject().GetRef()));
  EXPECT_TRUE(Open(info));
  // An object without an animator is a warning, nothing else.
  EXPECT_TRUE(manager->CallOperation("PlayOpenSingleAnimaton", canvas->GetRef()));
  EXPECT_TRUE(ui.log.Contains(LogLevel::Warning,
                              "MenuManager.PlayOpenSingleAnimaton: Canvas has no Animator"));
  EXPECT_TRUE(manager->CallOperation("ShowLastMenu"));
  EXPECT_EQ(manager->CurrentMenu.Get(), mainMenu);
}

TEST_F(Menus, SceneSettingsNameTheStartMenuAndTheHiddenObjects) {
  ui.world.BeginBatch();
  canvas = ui.Object("Canvas");
  manager = canvas->AddComponent<MenuManager>();
  options = AddMenu("Options");
  chapters = AddMenu("Chapters");
  GameObject* help = ui.Object("Help", canvas);
  engine::Node settings;
  settings.Set("CurrentMenu", "Canvas/Options");
  // Paths may start at the manager's own object with "./" or at a root object. Options is both
  // current and listed, so it stays shown, and the missing object costs a warning without stopping
  // the others from being hidden.
  for (const char* path : {"./Options", "./Chapters", "Canvas/Help", "Canvas/Missing"}) {
    engine::Node entry;
    entry.tag = "disabledObjects";
    entry.Set("path", path);
    settings.children.push_back(entry);
  }
  manager->Configure(settings);
  ui.world.EndBatch();

  EXPECT_EQ(manager->CurrentMenu.Get(), options);
  EXPECT_TRUE(Shown(options));
  EXPECT_FALSE(Shown(chapters));
  EXPECT_FALSE(help->ActiveSelf());
  EXPECT_TRUE(ui.log.Contains(LogLevel::Warning, "MenuManager: no object Canvas/Missing to hide"));
}

// The answer depends on the name of the current menu's object alone, so it changes as soon as
// another menu is shown.
TEST_F(Menus, EditModeIsTheMenuNamedBuildMode2) {
  Build("BuildMode2");
  EXPECT_TRUE(manager->IsCurrentMenuEdit());
  manager->ShowMenu(options);
  EXPECT_FALSE(manager->IsCurrentMenuEdit());
}

}  // namespace
}  // namespace game
