#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class Menu;

// Switches the full-screen menus of a scene and opens and closes its animated panels through
// their animators' bool "IsOpen". The "single" operations open or close any panel without
// touching the one-open-panel bookkeeping; the story scenes use them for every animated element.
//
// Scene settings: CurrentMenu="Canvas/MainMenu" (the menu shown at start) and
//   <disabledObjects path="Canvas/Options"/> ... (hidden at start unless it is the start menu).
class MenuManager : public engine::Component {
 public:
  engine::Ref<Menu> CurrentMenu;
  engine::Ref<Menu> LastMenu;
  engine::Ref<engine::Animator> openObject;      // opened by PlayOpenAnimation, not yet closed
  engine::Ref<engine::Animator> lastOpenObject;  // most recently closed by PlayStopAnimation
  std::vector<engine::Ref<engine::GameObject>> disabledObjects;

  void Awake() override;
  void Start() override;

  void ShowMenu(Menu* menu);
  void ShowLastMenu();

  // The one open panel: opening another closes it; opening it again closes it.
  void PlayOpenAnimation(engine::Animator* a);
  void PlayStopAnimation(engine::Animator* a);
  void ShowLastAnimation();

  // Any number of panels. False when the panel was already open.
  bool PlayOpenSingleAnimaton(engine::Animator* a);
  void PlayStopSingleAnimaton(engine::Animator* a);
  void PlayOpenSingleAnimatonTrigger(engine::Animator* a);
  // Opens a closed panel; an open one closes and opens again after a short wait.
  void PlayReOpenAnimation(engine::Animator* a);

  bool IsCurrentMenuEdit() const;

 private:
  engine::Routine PlayOpenCorutine(engine::Ref<engine::Animator> a);
};

}  // namespace game
