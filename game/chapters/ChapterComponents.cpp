#include "game/chapters/ChapterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/chapters/NotificationLogic.h"

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry) {
  registry.Register<NotificationLogic>(
      "NotificationLogic", [](engine::ClassBuilder<NotificationLogic>& c) {
        c.Op("CloseNotification", &NotificationLogic::CloseNotification);
      });
}

}  // namespace game
