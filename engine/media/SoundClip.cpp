#include "engine/media/SoundClip.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

std::uint16_t Little16(const std::uint8_t* bytes) {
  return std::uint16_t(bytes[0] | (bytes[1] << 8));
}
std::uint32_t Little32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
         (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}
std::uint64_t Little64(const std::uint8_t* bytes) {
  return std::uint64_t(Little32(bytes)) | (std::uint64_t(Little32(bytes + 4)) << 32);
}
bool Tag(const std::uint8_t* bytes, std::string_view tag) {
  return std::memcmp(bytes, tag.data(), tag.size()) == 0;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                SoundFormat format, std::string* error) {
  std::shared_ptr<SoundClip> clip(new SoundClip());
  clip->name = std::move(name);
  clip->format = format;
  clip->bytes = std::move(bytes);
  std::string ignored;
  std::string* why = error != nullptr ? error : &ignored;
  bool read = format == SoundFormat::Wav ? clip->ReadWav(why) : clip->ReadOgg(why);
  return read ? clip : nullptr;
}

// RIFF chunks: the "fmt " chunk gives rate, channels and bytes per frame; the "data" chunk's
// size gives the frames. A data size past the end of the file (a recording cut short) counts
// only what is there.
bool SoundClip::ReadWav(std::string* error) {
  const std::uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  int blockAlign = 0;
  bool haveFormat = false;
  std::int64_t dataBytes = -1;
  size_t at = 12;
  while (at + 8 <= size) {
    std::uint32_t chunkSize = Little32(data + at + 4);
    const std::uint8_t* body = data + at + 8;
    size_t available = size - (at + 8);
    if (Tag(data + at, "fmt ")) {
      if (chunkSize < 16 || available < 16) {
        *error = "format chunk too short";
        return false;
      }
      std::uint16_t encoding = Little16(body);
      if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
        *error = "unsupported WAV encoding " + std::to_string(encoding);
        return false;
      }
      channels = Little16(body + 2);
      frequency = static_cast<int>(Little32(body + 4));
      blockAlign = Little16(body + 12);
      haveFormat = true;
    } else if (Tag(data + at, "data")) {
      dataBytes = std::min<std::int64_t>(chunkSize, static_cast<std::int64_t>(available));
    }
    at += 8 + size_t(chunkSize) + (chunkSize & 1);
  }
  if (!haveFormat || dataBytes < 0) {
    *error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
  }
  if (channels <= 0 || frequency <= 0 || blockAlign <= 0 || frequency > 1000000) {
    *error = "invalid format chunk";
    return false;
  }
  sampleFrames = dataBytes / blockAlign;
  return true;
}

// Ogg pages: the first packet of the Vorbis stream is its identification header (channels and
// rate); the granule position of the stream's last page is its length in samples.
// Read by hand rather than with stb_vorbis, which would set up a whole decoder for these few
// fields, and whose version 1.22 dereferences a null pointer when a damaged comment header
// claims more comments than memory holds (found by the media fuzz target within a second).
bool SoundClip::ReadOgg(std::string* error) {
  const std::uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  bool haveHeader = false;
  std::uint32_t serial = 0;
  std::int64_t lastGranule = -1;
  size_t at = 0;
  while (at + 27 <= size) {
    if (!Tag(data + at, "OggS")) {  // damaged data: look for the next page
      ++at;
      continue;
    }
    const std::uint8_t* page = data + at;
    size_t segments = page[26];
    if (at + 27 + segments > size) break;
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
    const std::uint8_t* body = page + 27 + segments;
    if (at + 27 + segments + bodySize > size) break;  // cut short: keep what came before
    std::uint32_t pageSerial = Little32(page + 14);
    std::uint64_t granule = Little64(page + 6);

    if (!haveHeader) {
      if (bodySize >= 16 && body[0] == 1 && Tag(body + 1, "vorbis")) {
        channels = body[11];
        frequency = static_cast<int>(Little32(body + 12));
        serial = pageSerial;
        haveHeader = true;
      }
    } else if (pageSerial == serial && granule != ~std::uint64_t(0)) {
      lastGranule = static_cast<std::int64_t>(granule);
    }
    at += 27 + segments + bodySize;
  }
  if (!haveHeader) {
    *error = "not an Ogg Vorbis file";
    return false;
  }
  if (channels <= 0 || frequency <= 0) {
    *error = "invalid Vorbis identification header";
    return false;
  }
  sampleFrames = lastGranule > 0 ? lastGranule : 0;
  return true;
}

}  // namespace engine
