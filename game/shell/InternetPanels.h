#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The consent panel and the no-internet panel: their texts in the current language, written
// each time a panel shows (a text too long for its line, as another language's may be, is set
// smaller to fit, since texts are not wrapped), and their buttons.
//
// Scene settings, each an optional text widget of the panel: adPersonalizationQuestion,
// yesContinue, noExitApp, noInternet, exitApp.
class InternetPanels : public engine::Component {
 public:
  // How long the exit waits, so that the press is seen and heard before the game goes.
  static constexpr float kQuitDelay = 0.5f;

  engine::Ref<engine::Text> adPersonalizationQuestion;
  engine::Ref<engine::Text> yesContinue;
  engine::Ref<engine::Text> noExitApp;
  engine::Ref<engine::Text> noInternet;
  engine::Ref<engine::Text> exitApp;

  void Awake() override;
  void OnEnable() override;

  // The native side's consent dialog.
  void OpenPersonalizedAds();
  // In a story scene the reading position is saved first; the game quits half a second later.
  void ExitApp();
  void Quit();

 private:
  void Show(const engine::Ref<engine::Text>& widget, const std::string& text, int designSize);

  // The font sizes the panel was made with, in the order of the widgets above.
  std::array<int, 5> designSizes{};
};

}  // namespace game
