/*
 * Two small components that take menu controls out of use as their scene comes up. One destroys
 * its own object in Start; the other works in Awake, following optional object paths from its
 * scene settings.
 */
#include "game/shell/MenuMarkers.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SettingsReader.h"

namespace game {

void DisableNotEU::Start() { GetWorld().Destroy(&GetGameObject()); }

void DisableCrossPromo::Awake() {
  engine::World& world = GetWorld();
  engine::SettingsReader read(Settings(), "DisableCrossPromo");
  // An unset setting gives null without a word, while a path that leads nowhere is logged first;
  // either way the caller skips that part.
  auto object = [&](const char* name) -> engine::GameObject* {
    std::string path;
    read.Read(name, path);
    if (path.empty()) return nullptr;
    engine::GameObject* found = world.ResolvePath(GetGameObject(), path);
    if (found == nullptr) engine::Log::Warning(Describe() + ": no object " + path + " for " + name);
    return found;
  };
  if (engine::GameObject* image = object("image"))
    if (auto* widget = image->GetComponent<engine::Image>()) widget->SetEnabled(false);
  if (engine::GameObject* button = object("button"))
    if (auto* widget = button->GetComponent<engine::Button>()) widget->SetEnabled(false);
  if (engine::GameObject* child = object("child")) world.Destroy(child);
  read.WarnUnknown();
}

}  // namespace game
