#pragma once

#include "engine/base/Arg.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

// What every entry of a scrolling list is, whatever it shows: the list reaches entries only
// through these operations, by named messages ("SetData", "OnLanguageChange",
// "RefreshUnlockItemData"). Before its first frame an entry wires its own button to OnClick.
class ScrollItemBase : public engine::Component {
 public:
  ScrollItemBase() = default;
  // A copy is a new entry: it has its own button to find and wire.
  ScrollItemBase(const ScrollItemBase& other) : engine::Component(other) {}

  virtual void OnClick() = 0;
  virtual void SetData(const engine::Arg& objData) = 0;
  virtual void OnLanguageChange() = 0;
  virtual void RefreshUnlockItemData() = 0;

  void Start() override;

  // Leaves handleButton as the only listener added at run time, however often it runs.
  void ButtonSetup(engine::Button* but);
  void handleButton();
  // Switches the scene file's click listener at that index on or off.
  void setOnOnClickAction(int index);
  void setOffOnClickAction(int index);

 protected:
  // Finds the button on the entry's own object and wires it; also run by SetData, which the
  // list delivers before the entry's first frame.
  void SetUpButton();
  engine::Button* GetButton() const;

  engine::Ref<engine::Button> button;
};

// An entry bound to one data object of type T.
template <class T>
class ScrollItem : public ScrollItemBase {
 public:
  // The bound object; none until SetData.
  T* data = nullptr;
};

}  // namespace game
