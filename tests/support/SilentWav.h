#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// A mono 16-bit PCM WAV file of silence lasting `seconds`, as bytes.
inline std::string SilentWav(double seconds, std::uint32_t rate = 8000) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::string wav;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  wav += "RIFF";
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataBytes);
  wav.append(dataBytes, '\0');
  return wav;
}

}  // namespace testing_support
