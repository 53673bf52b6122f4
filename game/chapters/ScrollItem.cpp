/*
 * Wires an entry's own button so that a press goes through handleButton to the OnClick of the
 * derived class. An entry without a button stays in the list but takes no presses.
 */
#include "game/chapters/ScrollItem.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace game {

void ScrollItemBase::Start() { SetUpButton(); }

void ScrollItemBase::SetUpButton() {
  engine::Button* own = GetComponent<engine::Button>();
  if (own == nullptr) {
    engine::Log::Warning(Describe() + ": no button on the entry; it cannot be pressed");
    return;
  }
  button = own->GetRef<engine::Button>();
  ButtonSetup(own);
}

engine::Button* ScrollItemBase::GetButton() const { return button.Get(); }

void ScrollItemBase::ButtonSetup(engine::Button* but) {
  if (but == nullptr) return;
  // Wiring can run more than once for an entry; without this removal a single press would call
  // OnClick once per wiring.
  but->RemoveAllListeners();
  but->OnClick().AddListener(*this, [this] { handleButton(); });
}

void ScrollItemBase::handleButton() {
  engine::Log::Info("Button pressed!");
  OnClick();
}

void ScrollItemBase::setOnOnClickAction(int index) {
  if (engine::Button* own = button.Get()) own->SetListenerEnabled(index, true);
}

void ScrollItemBase::setOffOnClickAction(int index) {
  if (engine::Button* own = button.Get()) own->SetListenerEnabled(index, false);
}

}  // namespace game
