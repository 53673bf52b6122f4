/*
 * Registers ShareManager with two operations callable by name, one taking the object whose image
 * is shared and one sharing the stored file.
 */
#include "game/sharing/SharingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/sharing/ShareManager.h"

namespace game {

void RegisterSharingComponents(engine::ComponentRegistry& registry) {
  registry.Register<ShareManager>("ShareManager", [](engine::ClassBuilder<ShareManager>& c) {
    // The share control names the object whose image is shared.
    c.Op(
        "SetShareDesign", engine::ArgKind::Object, [](ShareManager& share, const engine::Arg& arg) {
          // A missing object and an object without an Image both arrive as null, which
          // SetShareDesign logs and ignores.
          engine::GameObject* widget = std::get<engine::Ref<engine::GameObject>>(arg).Get();
          share.SetShareDesign(widget != nullptr ? widget->GetComponent<engine::Image>() : nullptr);
        });
    c.Op("ShareTo", &ShareManager::ShareTo);
  });
}

}  // namespace game
