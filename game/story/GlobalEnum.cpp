/*
 * Logs, for the GetEnumType template, a name that matches no member.
 */
#include "game/story/GlobalEnum.h"

#include "engine/base/Log.h"

namespace game::detail {

void LogUnknownEnumName(std::string_view type) {
  engine::Log::Error("GetEnumType : _" + std::string(type) + "_");
}

}  // namespace game::detail
