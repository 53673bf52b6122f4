#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

namespace game::sound {

// What a play name stands for: an effect child of the sound manager, or a music resource
// for the player on "Canvas".
struct PlayEntry {
  engine::Ref<engine::GameObject>* effect = nullptr;
  const char* musicResource = nullptr;
};

// The two name tables, built on first use and kept for the run. Null for a name that is not
// in the table; names match exactly.
const PlayEntry* FindPlayName(const std::string& name);
engine::Ref<engine::GameObject>* FindStopName(const std::string& name);

}  // namespace game::sound
