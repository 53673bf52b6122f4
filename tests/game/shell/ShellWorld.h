#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/shell/EscapeButton.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "tests/game/chapters/MenuWorld.h"

namespace game::testing {

// The whole game entered at the main menu, with what the shell's tests ask of its screens: the
// back key pressed or held, which screen shows, and what the pop-up shows.
struct ShellWorld : MenuWorld {
  // The main menu of the very first start: the language screen opens over the title screen.
  void EnterFirstStart() {
    MakeRunLongObjects();
    ASSERT_TRUE(Start("MainMenu"));
    Seconds(0.5);
  }

  // The back key down for one frame, then up, and time for panels to move.
  void Back(double settle = 0.5) {
    world.GetInput().QueueKeyDown(engine::Key::Back);
    Frames(1);
    world.GetInput().QueueKeyUp(engine::Key::Back);
    Seconds(settle);
  }
  // Held down for that many frames.
  void HoldBack(int frames) {
    world.GetInput().QueueKeyDown(engine::Key::Back);
    Frames(frames);
    world.GetInput().QueueKeyUp(engine::Key::Back);
    Frames(1);
  }

  MenuManager& Menus() { return *Object("Canvas")->GetComponent<MenuManager>(); }
  std::string CurrentMenu() {
    Menu* menu = Menus().CurrentMenu.Get();
    return menu ? menu->GetGameObject().Name() : "(none)";
  }
  std::string BackKeyState() {
    return Object("Canvas")->GetComponent<EscapeButton>()->StateToEscape();
  }
  // Shown on the screen and open: a panel's object is active and its "IsOpen" set.
  bool Open(const std::string& path) {
    engine::GameObject* object = Object(path);
    auto* animator = object->GetComponent<engine::Animator>();
    return object->ActiveInHierarchy() && animator != nullptr && animator->GetBool("IsOpen");
  }
  bool Shown(const std::string& path) { return Object(path)->ActiveInHierarchy(); }
  std::string Text(const std::string& path) {
    return Object(path)->GetComponent<engine::Text>()->GetText();
  }
  int Sent(const std::string& call) {
    int n = 0;
    for (const std::string& c : NativeCalls()) n += c == call;
    return n;
  }
};

}  // namespace game::testing
