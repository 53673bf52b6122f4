#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A named action attached to a line or an answer: "NextScene_70b" is the action "NextScene"
// with the one parameter "70b". The action dispatcher runs it by its name.
class ActionStory {
 public:
  std::string function;
  std::vector<std::string> listParameter;

  ActionStory() = default;
  explicit ActionStory(std::string_view actionFormat);

  // Parses "name_param1_param2". Pieces are split at every underscore and kept as they are,
  // empty ones included, so a parameter can never hold an underscore.
  void SetAction(std::string_view actionFormat);

  bool operator==(const ActionStory&) const = default;
};

}  // namespace game
