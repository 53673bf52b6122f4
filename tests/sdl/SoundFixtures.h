#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/SoundClip.h"

namespace sdl_testing {

// A mono 16-bit WAV of a quiet tone, seconds long.
inline std::shared_ptr<const engine::SoundClip> ToneClip(const std::string& name, double seconds) {
  const int rate = 22050;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(std::uint16_t(std::int16_t(2000 * std::sin(i * 0.06))));
  return engine::SoundClip::FromBytes(name, std::move(b), engine::SoundFormat::Wav, nullptr);
}

// An Ogg file whose Vorbis identification header reads fine but whose stream ends there: its
// length is known, yet nothing can decode it.
inline std::shared_ptr<const engine::SoundClip> BrokenOggClip(const std::string& name) {
  std::vector<std::uint8_t> body = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0,
                                    0, 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0,    0xB8, 1};
  std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, 2};
  page.insert(page.end(), 8, 0);                // granule
  page.insert(page.end(), {7, 0, 0, 0});        // serial
  page.insert(page.end(), 4, 0);                // sequence
  page.insert(page.end(), {0xDE, 0xAD, 0, 0});  // a checksum that does not match
  page.push_back(1);
  page.push_back(std::uint8_t(body.size()));
  page.insert(page.end(), body.begin(), body.end());
  return engine::SoundClip::FromBytes(name, std::move(page), engine::SoundFormat::Ogg, nullptr);
}

}  // namespace sdl_testing
