#include "game/chapters/NotificationLogic.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/platform/NativeMethods.h"

namespace game {
namespace {
constexpr int kFirstChapterId = 1112332;  // "chapter2"
constexpr int kLastNumberedChapter = 20;
// Any other name gets the id of "chapter4", not a new one.
constexpr int kFallbackId = 1112334;
}  // namespace

int NotificationLogic::getId(const std::string& text) {
  if (dicNotifikacijeID.empty()) {
    for (int chapter = 2; chapter <= kLastNumberedChapter; ++chapter)
      dicNotifikacijeID["chapter" + std::to_string(chapter)] = kFirstChapterId + chapter - 2;
  }
  auto it = dicNotifikacijeID.find(text);
  return it == dicNotifikacijeID.end() ? kFallbackId : it->second;
}

void NotificationLogic::CloseNotification(const std::string& text) {
  engine::Log::Info("CloseNotification " + text);
  try {
    const int id = getId(text);
    NativeMethods::CancelNotification(GetWorld().GetPlatform(), id);
  } catch (...) {
    engine::Log::Error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: " + text);
  }
}

}  // namespace game
