/*
 * Holds story actions with the kinds of their parameters and finds one by its name. The table is
 * built on the first lookup and lives until the program ends, so the pointers FindActionRule gives
 * out stay valid and callers do not free them.
 */
#include "app/checker/ActionTable.h"

#include <algorithm>
#include <array>

namespace game::checker {
namespace {

using enum ParameterKind;

// The dispatcher's table in its own order; names match exactly, misspellings included.
const std::array<ActionRule, 33>& Rules() {
  // The size has to follow the rows. Too small does not compile; too large leaves rows with an
  // empty name, which a lookup of an empty name would then find.
  static const std::array<ActionRule, 33> rules{{
      {"ChangeClothes", {Any}},
      {"ChangeClothesOther", {Any, Actor}},
      {"ChangeHairstyle", {Hairstyle}},
      {"ChangeHairstyleOther", {Hairstyle, Actor}},
      {"AnimationActor", {Any}},
      {"AnimationActorStop", {Any}},
      {"BasketballAnim", {Any}},
      {"BasketBall", {Any}},
      {"PaperAnim", {}},
      {"PhotoAnim", {}},
      {"FoundItem", {}},
      {"FoundItem2", {}},
      {"Unconscios", {}},
      {"MomentAnimStay", {Any}},
      {"FoundItemStay", {Any}},
      {"MomentAnim", {}},
      {"MomentAnimShare", {}},
      {"SoundOn", {PlaySound}},
      {"SoundOff", {StopSound}},
      {"Particle", {Any}},
      {"Particle2", {Any}},
      {"AnalitcStoryItem", {Any, Any}},
      {"LoadFBVideo", {Any}},
      {"NextScene", {SceneTarget}},
      {"Finished", {Any}},
      {"ClockSet", {Integer, Integer}},
      {"ClockAnima", {Any}},
      {"ShowChoiceser", {}},
      {"LightRoom", {Any}},
      {"KissAnim", {Any}},
      {"StevenKiss", {Any}},
      {"MichaelKiss", {Any}},
      {"PedroFlower", {Any}},
  }};
  return rules;
}

}  // namespace

const ActionRule* FindActionRule(std::string_view name) {
  const auto& rules = Rules();
  // A linear search with exact, case-sensitive comparison; if a name stood in two rows, the first
  // would win.
  const auto found = std::find_if(rules.begin(), rules.end(),
                                  [&](const ActionRule& rule) { return rule.name == name; });
  return found != rules.end() ? &*found : nullptr;
}

}  // namespace game::checker
