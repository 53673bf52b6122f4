#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace game {

// The text form of a moment kept in the settings store: the device's local date and time in
// whole seconds with its offset from UTC, "2026-12-26 05:30:12 +0100". The offset makes the
// text name one instant, so a change to or from summer time does not move it.
std::string FormatStoredTime(const engine::ClockReading& moment);

// The instant a stored text names, as whole seconds since 1970-01-01 00:00 UTC; nothing when
// the text is not exactly of that form or names no real date.
std::optional<std::int64_t> ParseStoredTime(std::string_view text);

}  // namespace game
