#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace game::sound {

// What the story's sound actions may do with an effect by the name of its child object.
enum class StoryUse {
  PlayAndStop,
  PlayOnly,     // only the effect's own Stop operation stops it
  NoStoryName,  // reached only through its operations (the click sounds)
};

// One effect of the sound manager: its place in the effect list (the order of the manager's
// fields), the child object that carries its sound player, and what the story may do with it.
struct SoundEffect {
  std::size_t index = 0;
  std::string_view child;
  StoryUse use = StoryUse::PlayAndStop;
};

// Every effect, in the order of the one effect list (SoundEffects.h).
std::span<const SoundEffect> Effects();

// A music name of the story's sound actions and the resource it loads as the music of "Canvas".
struct MusicTrack {
  std::string_view name;
  std::string_view resource;
};

std::span<const MusicTrack> MusicTracks();

// What a play name stands for: an effect, or a music resource for the player on "Canvas".
struct PlayEntry {
  const SoundEffect* effect = nullptr;
  std::string_view musicResource;
};

// The two name tables, built from the effect list on first use and kept for the run: the play
// table holds every effect the story may name and the three music names, the stop table the
// effects it may also stop. Null for a name that is not in the table; names match exactly.
const PlayEntry* FindPlayName(std::string_view name);
const SoundEffect* FindStopName(std::string_view name);

}  // namespace game::sound
