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

  // Keeps the rows as RGBA, coverage as white with that alpha.
  class Builder : public engine::sdl::TextureBuilder {
   public:
    Builder(RecordingSurface& surface, engine::sdl::PixelData::Format format, int width, int height)
        : surface(surface), format(format), made{width, height, {}} {
      made.rgba.assign(std::size_t(width) * height * 4, 0);
    }
    void Row(int y, const std::uint8_t* p) override {
      using Format = engine::sdl::PixelData::Format;
      int channels = format == Format::RGBA ? 4 : format == Format::RGB ? 3 : 1;
      for (int x = 0; x < made.width; ++x, p += channels) {
        std::uint8_t* out = &made.rgba[(std::size_t(y) * made.width + x) * 4];
        out[0] = channels == 1 ? 255 : p[0];
        out[1] = channels == 1 ? 255 : p[1];
        out[2] = channels == 1 ? 255 : p[2];
        out[3] = channels == 4 ? p[3] : channels == 1 ? p[0] : 255;
      }
    }
    std::unique_ptr<engine::sdl::SurfaceTexture> Finish(std::string&) override {
      surface.made.push_back(made);
      return std::make_unique<engine::sdl::SurfaceTexture>(
          made.width, made.height, std::size_t(made.width) * made.height * 4);
    }

   private:
    RecordingSurface& surface;
    engine::sdl::PixelData::Format format;
    Made made;
  };

  std::unique_ptr<engine::sdl::TextureBuilder> BeginTexture(engine::sdl::PixelData::Format format,
                                                            int width, int height,
                                                            std::string& error) override {
    if (outOfMemory) {
      error = "out of memory";
      return nullptr;
    }
    return std::make_unique<Builder>(*this, format, width, height);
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
