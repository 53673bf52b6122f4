/*
 * Splits an action text at its underscores into a function name and a list of parameters. The
 * constructor goes through SetAction, which clears the old contents first, so an object can be
 * reused and an empty text leaves it empty.
 */
#include "game/story/ActionStory.h"

#include "engine/base/Log.h"

namespace game {

ActionStory::ActionStory(std::string_view actionFormat) { SetAction(actionFormat); }

void ActionStory::SetAction(std::string_view actionFormat) {
  function.clear();
  listParameter.clear();
  if (actionFormat.empty()) {
    engine::Log::Error("Action prazana string.");
    return;
  }
  std::size_t start = 0;
  bool first = true;
  // "NextScene_70b" splits at position 9 into "NextScene" and "70b"; "Wait_" gives "Wait" and one
  // empty parameter.
  while (true) {
    const std::size_t end = actionFormat.find('_', start);
    const std::string_view piece = actionFormat.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (first) {
      function = piece;
      first = false;
    } else {
      listParameter.emplace_back(piece);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Several actions take no parameters; the action still runs, the line only helps authors.
  if (listParameter.empty()) {
    engine::Log::Error("Action bez parametara: " + std::string(actionFormat));
  }
}

}  // namespace game
