#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace game {

class ActionManager;
class ActionStory;

// What a story action's parameter must be, as far as a story file can tell. The handler reads
// it as that; the story checker holds authors to it.
enum class ActionParameter {
  Any,          // free text (an animation name, a clothes name, "On" or anything else)
  PlaySound,    // a name of the sound manager's play table (effects and music)
  StopSound,    // a name of its stop table
  SceneTarget,  // a scene of the book without "scene_", or "Check"
  WholeNumber,  // a decimal integer
  Hairstyle,    // a HairType member name
  Actor,        // an actor of the book
};

// One story action: its exact name, the parameters its handler reads, in order, and the
// handler. Reading a parameter the action does not have throws.
struct ActionEntry {
  static constexpr std::size_t kMostParameters = 2;

  std::string_view name;
  std::array<ActionParameter, kMostParameters> kinds{};
  std::size_t parameterCount = 0;
  void (*run)(ActionManager& manager, const ActionStory& action) = nullptr;

  constexpr ActionEntry(std::string_view name, std::initializer_list<ActionParameter> parameters,
                        void (*run)(ActionManager&, const ActionStory&))
      : name(name), parameterCount(parameters.size()), run(run) {
    std::size_t i = 0;
    for (ActionParameter kind : parameters) kinds[i++] = kind;
  }

  std::span<const ActionParameter> Parameters() const { return {kinds.data(), parameterCount}; }
};

// The one table of story actions, for every dispatcher and for the checker; built on first
// use and kept for the run. The entry of that exact name (letter case counts), or null.
const ActionEntry* FindAction(std::string_view name);
// Every entry, in table order (the order is each entry's number).
std::span<const ActionEntry> ActionEntries();

}  // namespace game
