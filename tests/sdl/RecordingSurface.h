#pragma once

#include <string>
#include <vector>

#include "engine/sdl/Surface.h"

namespace sdl_testing {

// A surface that draws nothing and remembers the textures it was asked to make: their size and
// pixels (as four bytes a pixel, RGBA). It can be told to hold no more than so large a side, or
// to refuse every texture as if out of memory.
class RecordingSurface : public engine::sdl::Surface {
 public:
  struct Made {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  std::vector<Made> made;
  int maxSide = 4096;
  bool outOfMemory = false;

  const char* Kind() const override { return "recording"; }
  std::unique_ptr<engine::sdl::SurfaceTexture> MakeTexture(const engine::sdl::PixelData& d,
                                                           std::string& error) override {
    if (outOfMemory) {
      error = "out of memory";
      return nullptr;
    }
    using Format = engine::sdl::PixelData::Format;
    int channels = d.format == Format::RGBA ? 4 : d.format == Format::RGB ? 3 : 1;
    Made m{d.width, d.height, {}};
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        const std::uint8_t* p = d.pixels + std::size_t(y) * d.pitch + std::size_t(x) * channels;
        m.rgba.insert(m.rgba.end(), {channels == 1 ? std::uint8_t(255) : p[0],
                                     channels == 1 ? std::uint8_t(255) : p[1],
                                     channels == 1 ? std::uint8_t(255) : p[2],
                                     channels == 4   ? p[3]
                                     : channels == 1 ? p[0]
                                                     : std::uint8_t(255)});
      }
    made.push_back(std::move(m));
    return std::make_unique<engine::sdl::SurfaceTexture>(d.width, d.height,
                                                         std::size_t(d.width) * d.height * 4);
  }
  int MaxTextureSide() const override { return maxSide; }
  bool KeepsPicture() const override { return true; }
  int OutputWidth() const override { return 540; }
  int OutputHeight() const override { return 960; }
  void Resized() override {}
  void Begin(std::span<const engine::sdl::PixelBox>) override {}
  void SetClip(const engine::sdl::PixelBox*) override {}
  void DrawQuad(const engine::sdl::SurfaceTexture*, const engine::Vec2 (&)[4], engine::Vec2,
                engine::Vec2, engine::Color) override {}
  void DrawTriangles(const engine::sdl::SurfaceTexture*, std::span<const engine::sdl::Vertex>,
                     std::span<const int>, engine::Color) override {}
  void End() override {}
  void Present() override {}
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  int DrawCalls() const override { return 0; }
};

}  // namespace sdl_testing
