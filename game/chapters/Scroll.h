#pragma once

#include <string>
#include <vector>

#include "engine/base/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// A scrolling list: the content row of a horizontal scroll view (the view is on the parent
// object, a horizontal layout on the row itself). Entries are clones of the row's one hidden
// child "ButtonEmpty", the template, which is never destroyed and never gets a message. Each
// entry carries an item class chosen by name (a ScrollItemBase) bound to one data object; the
// list talks to entries only by named messages, and after each frame's work delivers the
// language and unlock-data refreshes that were asked for.
class Scroll : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "ButtonEmpty";

  // The next end-of-frame pass delivers "OnLanguageChange" to every entry.
  bool refreshLaguage = false;
  // The next end-of-frame pass delivers "RefreshUnlockItemData" to every entry.
  bool refreshUnlockItemData = false;

  // A bare entry: a shown clone of the template, the row's last child.
  engine::GameObject* AddButton();
  // An entry with the item class of that name, given "SetData" with data before its first
  // frame. A name that is no item class leaves a bare entry, with an error line.
  engine::GameObject* AddButton(const std::string& componentName, const engine::Arg& data);
  // One entry of class `name` per object, in order, in place of the old ones.
  void AddList(const std::string& name, const std::vector<engine::Arg>& listItems);
  // Removes every entry but the template; they go at the end of the frame.
  void ClearScroll();
  void ClearFlag();
  void OnScrolling();
  // As a language-aware panel of its scene: the entries are relabelled after the frame.
  void OnLanguageChange() { refreshLaguage = true; }
  // Brings the chapter the player has reached into view.
  void ScrollToLast();
  // Moves the row so that the entry of the chapter named tempNameScrollTo is in view.
  void ScrollToPosition();
  // A developer aid: the list cleared and num bare entries.
  void Test(int num);

  // For tests and tools.
  bool IsRefilling() const { return onClear; }
  bool IsCalled() const { return isCalled; }
  const std::string& TargetName() const { return tempNameScrollTo; }
  engine::GameObject* Template() const { return buttonEmpty.Get(); }
  // The row's children other than the template, the leaving ones included.
  std::vector<engine::GameObject*> Entries() const;

  void Awake() override;
  void OnEnable() override;

 protected:
  engine::Ref<engine::GameObject> buttonEmpty;
  bool onClear = false;

 private:
  engine::Routine EndOfFramePass();
  void Deliver(const char* message);

  bool isCalled = false;
  std::string tempNameScrollTo;
};

}  // namespace game
