// Resource files come from folders an author lays over the built-in one, so every parser of
// them must survive any bytes: picture sheet indexes, WAV and Ogg headers, PNG files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/PictureSheet.h"
#include "engine/media/PngRows.h"
#include "engine/media/SoundClip.h"
#include "engine/media/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::uint8_t kind = data[0] % 4;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  switch (kind) {
    case 0: {
      engine::SheetIndex index = engine::ParseSheetIndex(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      for (const auto& entry : index.entries) {
        if (entry.name.empty() || entry.rect.width <= 0 || entry.rect.height <= 0) __builtin_trap();
      }
      break;
    }
    case 1:
    case 2: {
      std::string error;
      auto clip = engine::SoundClip::FromBytes(
          "fuzz", bytes, kind == 1 ? engine::SoundFormat::Wav : engine::SoundFormat::Ogg, &error);
      if (clip != nullptr && clip->Length() < 0) __builtin_trap();
      break;
    }
    default: {
      // The row reader takes the same files as the whole decoder, with two rows of memory.
      engine::PngRows rows(bytes);
      for (int y = 0; y < rows.Height(); ++y)
        if (!rows.NextRow()) break;
      auto texture = engine::Texture::FromPng(bytes, "fuzz");
      // Decoding allocates the whole picture; keep the runs small.
      if (texture != nullptr && texture->Width() * texture->Height() <= (1 << 20)) {
        const auto& pixels = texture->Pixels();
        if (pixels.size() != size_t(texture->Width()) * texture->Height() * texture->Channels()) {
          __builtin_trap();
        }
        texture->ReadPixels({0, 0, texture->Width(), texture->Height()},
                            engine::TextureFormat::RGB);
      }
      break;
    }
  }
  return 0;
}
