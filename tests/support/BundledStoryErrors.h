#pragma once

#include <string>
#include <string_view>

#include "engine/base/Numbers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/playback/ActionTable.h"

namespace testing_support {

// The error lines a correct reading of the bundled story writes: actions that take no
// parameters are reported when their scene is read, and a chapter's end asks for a scene past
// its last. Header only, for the fuzz targets too.
inline bool IsBundledStoryError(std::string_view text) {
  constexpr std::string_view kWithoutParameters = "Action bez parametara: ";
  if (text.substr(0, kWithoutParameters.size()) == kWithoutParameters) {
    const game::ActionEntry* action = game::FindAction(text.substr(kWithoutParameters.size()));
    return action != nullptr && action->parameterCount == 0;
  }
  return text == "currentScene >= listStoryScene.Count";
}

// OK on the name screen with nothing typed keeps the player's name; the game refuses the empty
// name with this error line. Only a press that RefusesAnEmptyName may write it.
inline constexpr std::string_view kEmptyNameRefused = "Invalid Format - prazan string";

inline bool RefusesAnEmptyName(const engine::GameObject& pressed) {
  if (pressed.Name() != "ButtonOK" || pressed.Parent() == nullptr) return false;
  const engine::GameObject* field = pressed.Parent()->Find("InputField");
  const engine::InputField* input = field ? field->GetComponent<engine::InputField>() : nullptr;
  return input != nullptr && engine::TrimBlanks(input->GetText()).empty();
}

}  // namespace testing_support
