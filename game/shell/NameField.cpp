/*
 * Each time the object is enabled, empties its input field and shows the player's current name as
 * the placeholder; without an input field nothing happens.
 */
#include "game/shell/NameField.h"

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalVariables.h"

namespace game {

void NameField::OnEnable() {
  engine::InputField* field = GetComponent<engine::InputField>();
  if (field == nullptr) return;
  field->SetText("");
  if (engine::Text* hint = field->Placeholder())
    hint->SetText(GetWorld().State().Get<GlobalVariables::Values>().strMyName);
}

}  // namespace game
