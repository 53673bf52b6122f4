#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The main menu's message pop-up, on "Canvas/PopUp": a new chapter is available, the earlier
// chapters come first, or another of the maker's stories. It holds two panels, "Panel" for the
// two messages and "PanelPromotion", each with its "Text"; showing a message hides the other
// message's buttons. The pop-up opens and closes through the scene's menu switcher, as the one
// open panel.
//
// Scene settings, each a path to a button: btnUpdate, btnUpdateClose (the new-chapter message),
// btnPrevious, btnClosePrevious (finish the earlier chapters), btnPromotion, btnPromotionClose,
// btnPlay (the main menu's play button, which confirming the finish-previous message presses).
class PopUpManager : public engine::Component {
 public:
  engine::Ref<engine::Button> btnUpdate;
  engine::Ref<engine::Button> btnUpdateClose;
  engine::Ref<engine::Button> btnPrevious;
  engine::Ref<engine::Button> btnClosePrevious;
  engine::Ref<engine::Button> btnPromotion;
  engine::Ref<engine::Button> btnPromotionClose;
  engine::Ref<engine::Button> btnPlay;

  void Configure(const engine::Node& node) override;
  void Awake() override;

  void ShowUpdate();
  void ShowFinishPrevious();
  // Opens the pop-up only for the default promotion; for another title it is only made ready.
  void ShowPromotion(const std::string& appName);
  // Opens the pop-up, or closes it when it is the open panel.
  void ShowPopUpMenu();
  // Hides the six message buttons and both panels.
  void DisableAll();
  // Presses the play button.
  void ConfirmFinishPrevios();
  // Hides the pop-up; the scene binds it to the end of its closing animation.
  void ResetObject();

 private:
  // The parts are found on first use, so that a pop-up hidden until it is first shown works
  // from its first call.
  void FindParts();
  void ShowMessage(engine::Button* action, engine::Button* close, engine::GameObject* panel);

  bool partsFound = false;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> panelPromotion;
  engine::Ref<engine::Text> textMessage;
  engine::Ref<engine::Text> textMessagePromotion;
};

}  // namespace game
