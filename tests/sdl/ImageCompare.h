#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Texture.h"

namespace sdl_testing {

inline std::shared_ptr<engine::Texture> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) return nullptr;
  return engine::Texture::FromPng(std::move(bytes), file.string());
}

// How two pictures differ, looked at in blocks of 4 x 4 pixels: text drawn by another build
// of the font rasteriser moves single pixels, not whole blocks, while a misplaced, missing or
// wrongly coloured element changes many blocks.
struct ImageDifference {
  bool sameSize = false;
  int blocks = 0;
  int differingBlocks = 0;  // a block whose mean differs by more than the tolerance in a channel
  double Share() const { return blocks ? double(differingBlocks) / blocks : 1.0; }
  std::string Describe() const {
    if (!sameSize) return "the pictures differ in size";
    return std::to_string(differingBlocks) + " of " + std::to_string(blocks) + " blocks differ";
  }
};

inline ImageDifference Compare(const engine::Texture& a, const engine::Texture& b,
                               int tolerance = 24) {
  ImageDifference d;
  d.sameSize = a.Width() == b.Width() && a.Height() == b.Height();
  if (!d.sameSize) return d;
  std::vector<std::uint8_t> pa =
      a.ReadPixels({0, 0, a.Width(), a.Height()}, engine::TextureFormat::RGB);
  std::vector<std::uint8_t> pb =
      b.ReadPixels({0, 0, b.Width(), b.Height()}, engine::TextureFormat::RGB);
  const int n = 4;
  for (int by = 0; by + n <= a.Height(); by += n)
    for (int bx = 0; bx + n <= a.Width(); bx += n) {
      ++d.blocks;
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int y = by; y < by + n; ++y)
          for (int x = bx; x < bx + n; ++x) {
            size_t i = (size_t(y) * a.Width() + x) * 3 + c;
            sum += int(pa[i]) - int(pb[i]);
          }
        if (std::abs(sum) > tolerance * n * n) {
          ++d.differingBlocks;
          break;
        }
      }
    }
  return d;
}

// With AMOURETTE_UPDATE_REFERENCES=1 a test writes the picture it made as the new reference.
inline bool UpdatingReferences() {
  const char* v = std::getenv("AMOURETTE_UPDATE_REFERENCES");
  return v && std::string(v) == "1";
}

}  // namespace sdl_testing
