#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

namespace game {

// The back key (Escape on a desktop): in the frame it goes down it presses the button of the
// screen that shows now. An open pop-up comes first, with the close button of its message; else
// the state says what the key does: "exit" asks for the exit advertisement (the main menu),
// "story" presses home, "chapters", "options" and "name" press the close button of that screen.
// The key is read through the input gate, so it does nothing while input is switched off. A
// scene's screens set the state as they open and close.
//
// Scene settings, each a path: btnHome, btnOptionsExit, btnSetNameExit, btnChapterExit,
// btnPopUpExitUpdate, btnPopUpExitPrevious (buttons) and popUpMenu (the pop-up's object).
class EscapeButton : public engine::Component {
 public:
  const std::string& StateToEscape() const { return stateToEscape; }
  // The state before the last change is kept, for a screen that opens over several others.
  void SetStateToEscape(const std::string& state);
  // Back to the state before the last change.
  void SetLastStateToEscape();

  engine::Ref<engine::Button> btnHome;
  engine::Ref<engine::Button> btnOptionsExit;
  engine::Ref<engine::Button> btnSetNameExit;
  engine::Ref<engine::Button> btnChapterExit;
  engine::Ref<engine::Button> btnPopUpExitUpdate;
  engine::Ref<engine::Button> btnPopUpExitPrevious;
  engine::Ref<engine::GameObject> popUpMenu;

  void Configure(const engine::Node& node) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool PopUpShown() const;
  void EscapePopUp();
  void EscapeState();
  // Runs every click listener of the button, pressable now or not.
  void Press(const engine::Ref<engine::Button>& button, const char* setting);

  std::string stateToEscape;
  std::string lastStateToEscape;
};

}  // namespace game
