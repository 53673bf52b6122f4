#pragma once

#include <SDL_render.h>

#include <vector>

#include "engine/sdl/Surface.h"

struct SDL_Window;

namespace engine::sdl {

// Frames drawn by the graphics card through SDL's renderer. Shapes that follow one another with
// the same texture and cut go to the renderer as one batch. The picture is not kept between
// frames: every frame draws all of it.
class GpuSurface : public Surface {
 public:
  // Null, with the reason in `error`, when SDL has no renderer for the window.
  static std::unique_ptr<GpuSurface> Create(SDL_Window* window, bool vsync, std::string& error);
  ~GpuSurface() override;

  SDL_Renderer* Renderer() const { return renderer; }

  const char* Kind() const override { return "gpu"; }
  std::unique_ptr<TextureBuilder> BeginTexture(PixelData::Format format, int width, int height,
                                               std::string& error) override;
  int MaxTextureSide() const override { return maxSide; }
  bool KeepsPicture() const override { return false; }
  int OutputWidth() const override { return width; }
  int OutputHeight() const override { return height; }
  void Resized() override;
  void Begin(std::span<const PixelBox> damage) override;
  void SetClip(const PixelBox* box) override;
  void DrawQuad(const SurfaceTexture* texture, const Vec2 (&corners)[4], Vec2 uv0, Vec2 uv1,
                Color tint) override;
  void DrawTriangles(const SurfaceTexture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, Color tint) override;
  void End() override;
  void Present() override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  int DrawCalls() const override { return drawCalls; }

 private:
  explicit GpuSurface(SDL_Renderer* renderer);
  void Use(SDL_Texture* texture);
  void Flush();

  SDL_Renderer* renderer;
  int width = 0, height = 0;
  int maxSide = 0;
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCalls = 0;
};

}  // namespace engine::sdl
