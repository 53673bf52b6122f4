// Language files come from folders an author lays over the built-in one: the reader and the
// shaper its texts go through must survive any bytes, and never give more entries than there
// are interface texts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/InterfaceTexts.h"
#include "game/localisation/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = game::ReadLanguageEntries("fuzz", text);
  if (!entries) return 0;
  if (entries->size() > game::kInterfaceTextCount) __builtin_trap();
  for (const std::string& entry : *entries) {
    const std::string shaped = game::ArabicShaper::Shape(entry);
    // Shaping keeps the lines: one line break out for each one in.
    if (std::count(shaped.begin(), shaped.end(), '\n') !=
        std::count(entry.begin(), entry.end(), '\n'))
      __builtin_trap();
  }
  return 0;
}
