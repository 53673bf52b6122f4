/*
 * Numbers the shared effect list at compile time and answers name lookups from two hash maps, one
 * for playing and one for stopping. The maps do not change once built and refer to constant
 * arrays, so a returned pointer stays valid for the rest of the run. An effect's number is its
 * position in the list, so reordering the list renumbers the effects.
 */
#include "game/sound/SoundTables.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "game/sound/SoundEffects.h"

namespace game::sound {
namespace {

using enum StoryUse;

#define AMOURETTE_EFFECT_ENTRY(field, Suffix, child, use) {0, child, use},
constexpr SoundEffect kEffectList[] = {AMOURETTE_SOUND_EFFECTS(AMOURETTE_EFFECT_ENTRY)};
#undef AMOURETTE_EFFECT_ENTRY

// Each effect knows its place in the list, which is how the manager finds its field.
constexpr std::array<SoundEffect, std::size(kEffectList)> Numbered() {
  std::array<SoundEffect, std::size(kEffectList)> numbered{};
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    numbered[i] = kEffectList[i];
    numbered[i].index = i;
  }
  return numbered;
}

constexpr std::array kEffects = Numbered();

constexpr std::array<MusicTrack, 3> kMusic{{
    {"ClassroomQuiet", "Audio/UcionicaTisina"},
    {"PartyMusic", "Audio/ZurkaMusic"},
    {"SkolskoDvoriste", "Audio/Skolsko dvoriste"},
}};

std::unordered_map<std::string_view, PlayEntry> BuildPlayTable() {
  std::unordered_map<std::string_view, PlayEntry> table;
  for (const SoundEffect& effect : kEffects) {
    if (effect.use != NoStoryName) table[effect.child] = {&effect, {}};
  }
  // A null effect marks an entry as music. Tracks are written after the effects, so a track
  // sharing a name with an effect would replace it.
  for (const MusicTrack& music : kMusic) table[music.name] = {nullptr, music.resource};
  return table;
}

std::unordered_map<std::string_view, const SoundEffect*> BuildStopTable() {
  std::unordered_map<std::string_view, const SoundEffect*> table;
  for (const SoundEffect& effect : kEffects) {
    // PlayOnly effects are left out, so such a name is found for playing but not for stopping.
    if (effect.use == PlayAndStop) table[effect.child] = &effect;
  }
  return table;
}

}  // namespace

std::span<const SoundEffect> Effects() { return kEffects; }

std::span<const MusicTrack> MusicTracks() { return kMusic; }

const PlayEntry* FindPlayName(std::string_view name) {
  static const auto table = BuildPlayTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

const SoundEffect* FindStopName(std::string_view name) {
  static const auto table = BuildStopTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace game::sound
