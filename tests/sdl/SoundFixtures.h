#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/SoundClip.h"
#include "tests/support/Wav.h"

namespace sdl_testing {

// A mono 16-bit WAV of a quiet tone, seconds long.
inline std::shared_ptr<const engine::SoundClip> ToneClip(const std::string& name, double seconds) {
  const std::uint32_t rate = 22050;
  std::vector<std::uint8_t> b = testing_support::WavBytes(
      {.channels = 1, .rate = rate, .frames = static_cast<std::uint32_t>(seconds * rate)},
      [](std::uint32_t i) { return static_cast<std::int16_t>(2000 * std::sin(i * 0.06)); });
  return engine::SoundClip::FromBytes(name, std::move(b), engine::SoundFormat::Wav, nullptr);
}

// A second of a quiet tone as Ogg Vorbis (made with sox), as the game's music is kept.
inline std::shared_ptr<const engine::SoundClip> OggToneClip(const std::string& name) {
  std::ifstream in(std::filesystem::path(AMOURETTE_SDL_FIXTURES) / "sound/tone.ogg",
                   std::ios::binary);
  std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  return engine::SoundClip::FromBytes(name, std::move(b), engine::SoundFormat::Ogg, nullptr);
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
