#pragma once

#include <string>
#include <string_view>

namespace game {

class ActionManager;
class ActionStory;

// The story actions by name: one table for every dispatcher, built on first use and kept for
// the run. Each entry reads its parameters from the action.
struct ActionEntry {
  std::string_view name;
  void (*run)(ActionManager& manager, const ActionStory& action);
};

// The entry of that exact name (letter case counts), or null.
const ActionEntry* FindAction(std::string_view name);
// Every entry, in table order.
const ActionEntry* ActionEntries(std::size_t& count);

}  // namespace game
