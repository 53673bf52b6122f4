#include "game/localisation/LanguageManager.h"

#include "engine/core/World.h"

namespace game {

LanguageManager::Values& LanguageManager::Current() {
  return engine::World::Current().State().Get<Values>();
}

}  // namespace game
