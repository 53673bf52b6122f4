#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The shape of a PCM WAV file for tests. The defaults are half a second of 16-bit stereo.
struct WavShape {
  unsigned encoding = 1;  // 1 PCM, 3 float; anything else is a compressed kind
  unsigned channels = 2;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
  std::uint32_t frames = 11025;
  bool oddChunkFirst = false;  // a LIST chunk of odd size (padded) before the data
  std::uint32_t cutBytes = 0;  // bytes missing from the end of the data
};

// The bytes of such a file: silence, or 16-bit samples from `sample` (by frame, every channel
// alike) when it is given.
inline std::vector<std::uint8_t> WavBytes(
    const WavShape& shape, const std::function<std::int16_t(std::uint32_t)>& sample = {}) {
  const unsigned blockAlign = shape.channels * shape.bits / 8;
  const std::uint32_t dataBytes = shape.frames * blockAlign;
  std::vector<std::uint8_t> wav;
  wav.reserve(64 + dataBytes);
  auto put = [&](const char* tag) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(tag[i]));
  };
  auto put16 = [&](unsigned v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put("RIFF");
  put32(36 + dataBytes);
  put("WAVE");
  put("fmt ");
  put32(16);
  put16(shape.encoding);
  put16(shape.channels);
  put32(shape.rate);
  put32(shape.rate * blockAlign);
  put16(blockAlign);
  put16(shape.bits);
  if (shape.oddChunkFirst) {
    put("LIST");
    put32(3);
    put("abc");  // three letters and the pad byte
  }
  put("data");
  put32(dataBytes);
  const std::size_t dataStart = wav.size();
  if (sample && shape.bits == 16) {
    for (std::uint32_t f = 0; f < shape.frames; ++f)
      for (unsigned c = 0; c < shape.channels; ++c) put16(static_cast<std::uint16_t>(sample(f)));
  } else {
    wav.resize(dataStart + dataBytes, 0);
  }
  wav.resize(dataStart + dataBytes - shape.cutBytes);
  return wav;
}

// A mono 16-bit PCM WAV file of silence lasting `seconds`, as bytes.
inline std::vector<std::uint8_t> SilentWavBytes(double seconds, std::uint32_t rate = 8000) {
  return WavBytes(
      {.channels = 1, .rate = rate, .frames = static_cast<std::uint32_t>(seconds * rate)});
}

// The same as text, for writing into a test folder.
inline std::string SilentWav(double seconds, std::uint32_t rate = 8000) {
  const std::vector<std::uint8_t> bytes = SilentWavBytes(seconds, rate);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
