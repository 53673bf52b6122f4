#pragma once

#include <string>
#include <string_view>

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

}  // namespace testing_support
