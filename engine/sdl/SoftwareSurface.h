#pragma once

#include <pixman.h>

#include <vector>

#include "engine/sdl/Surface.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine::sdl {

// Frames drawn by the game itself into the window's pixels, with pixman (the compositing
// library of the X server and cairo), for displays without graphics acceleration: there a
// graphics card's renderer would be emulated on the processor at many times the cost, and with
// a large library in memory. The picture stays in the window's pixels between frames, so a
// frame draws and sends to the display only the boxes that changed. Textures keep their pixels
// premultiplied, four bytes each, the one copy the game holds of them.
class SoftwareSurface : public Surface {
 public:
  // Null, with the reason in `error`, when the window has no pixels to draw into.
  static std::unique_ptr<SoftwareSurface> Create(SDL_Window* window, std::string& error);
  ~SoftwareSurface() override;

  const char* Kind() const override { return "software"; }
  std::unique_ptr<TextureBuilder> BeginTexture(PixelData::Format format, int width, int height,
                                               std::string& error) override;
  int MaxTextureSide() const override { return kMaxSide; }
  bool KeepsPicture() const override { return true; }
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
  // Source coordinates in 16.16 fixed point, as pixman keeps them.
  static constexpr int kMaxSide = 16384;

  explicit SoftwareSurface(SDL_Window* window);
  bool Attach(std::string& error);
  void Detach();
  // Composites the texture (or the tint alone) through an affine map from output pixels to
  // texture pixels, over `box`, cut by `coverage` when given (an alpha mask of the box's size).
  void Composite(const SurfaceTexture* texture, const pixman_f_transform* toTexture,
                 const PixelBox& box, pixman_image_t* coverage, Color tint);

  SDL_Window* window;
  SDL_Surface* target = nullptr;      // the window's pixels
  SDL_Surface* conversion = nullptr;  // ours, when the window's pixels have another format
  pixman_image_t* frame = nullptr;    // what frames are drawn into
  int width = 0, height = 0;
  pixman_region32_t damage;  // of the frame being drawn
  pixman_region32_t clip;    // the damage, cut by SetClip
  int drawCalls = 0;
};

}  // namespace engine::sdl
