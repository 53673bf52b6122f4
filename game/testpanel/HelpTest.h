#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The developers' and testers' panel of the main menu: it jumps the reading position to any
// scene of any story chapter, or to a story item of the scenes that offer some, wipes the
// settings store and saves screenshots. Its opening control "Canvas/MainMenu/TestON" shows
// only while the player's name is the developer switch name (a build setting). The panel's
// buttons are the main menu's objects below "Canvas/MainMenu": "TestChapter" steps the chapter,
// "TestCoshka" holds the 18 scene buttons "0" to "17" and "TestCoshkaItems" the 18 story-item
// buttons; each is bound to the operations below with itself.
class HelpTest : public engine::Component {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kSwitchPath = "Canvas/MainMenu/TestON";
  static constexpr const char* kChapterPath = "Canvas/MainMenu/TestChapter";
  static constexpr const char* kScenesPath = "Canvas/MainMenu/TestCoshka";
  static constexpr const char* kItemsPath = "Canvas/MainMenu/TestCoshkaItems";
  static constexpr int kButtonCount = 18;

  // The player name that shows the panel's switch; empty in a build without the panel.
  static std::string_view DeveloperName();
  // The chapter the panel works on, kept for the whole run: -1 until a panel first starts.
  static int& chapNum();

  void Start() override;

  // Shows the switch for the developer name and hides it for any other.
  static void CheckTestOnBtn();
  void SetChapNum();
  void SetNextSceneParam(engine::GameObject* btnSceneIndex);
  void SetNextStoryItemIndex(engine::GameObject* btnSceneIndex);
  void SetNextSceneIndex(int index);
  static void ResetSettingsStore();
  static void SaveScreenShoot();
  bool isShowStoryItem(const std::string& sceneName);

  // "scr_" + year + "_" + month + "_" + day + "_" + hour + "_" + minute + "_" + second +
  // ".png", numbers without leading zeros, from the device's local time.
  static std::string ScreenshotName(double utcSeconds, int utcOffsetSeconds);

 private:
  struct Values {
    int chapNum = -1;
  };

  void ShowChapter();
  void RefreshSceneButtons();
  // The number an object's name reads as; an error line and false when it reads as none.
  static bool NumberOfButton(const engine::GameObject* button, const char* operation, int& out);
  // Points the reading position at the start of a scene and keeps it.
  static void JumpTo(int chapter, int scene);

  engine::Ref<engine::Button> chapBtn;
  std::map<std::string, int, std::less<>> dicsShowStoryItem;  // built on first use
};

}  // namespace game
