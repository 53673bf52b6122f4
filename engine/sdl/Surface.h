#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine::sdl {

// A rectangle of whole output pixels, y down from the top-left corner.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  long Area() const { return Empty() ? 0 : long(width) * height; }
  PixelBox Intersect(const PixelBox& o) const;
  PixelBox Union(const PixelBox& o) const;  // the box around both
  bool operator==(const PixelBox&) const = default;
};

// A corner of a shape drawn on a surface: an output pixel position and where it reads its
// texture (0..1 across the texture, v down).
struct Vertex {
  Vec2 position;
  Vec2 uv;
};

// A picture's pixels as they are handed to a surface, rows from the top.
struct PixelData {
  enum class Format { RGB, RGBA, Coverage };  // Coverage: white, one byte of alpha a pixel
  Format format = Format::RGBA;
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from the start of one row to the next
};

// A picture a surface holds, ready to be drawn.
class SurfaceTexture {
 public:
  SurfaceTexture(int width, int height, std::size_t bytes)
      : width(width), height(height), bytes(bytes) {}
  virtual ~SurfaceTexture() = default;
  int Width() const { return width; }
  int Height() const { return height; }
  // The memory its pixels take where the surface keeps them.
  std::size_t Bytes() const { return bytes; }

 private:
  int width, height;
  std::size_t bytes;
};

// A texture made row by row, from the top, each row once: the rows may come from another thread
// than the one that began it, Finish from that one.
class TextureBuilder {
 public:
  virtual ~TextureBuilder() = default;
  // A row of pixels in the builder's format: RGB, RGBA or coverage bytes, the width of them.
  virtual void Row(int y, const std::uint8_t* pixels) = 0;
  // The texture; null, with the reason in `error`, when it cannot be held.
  virtual std::unique_ptr<SurfaceTexture> Finish(std::string& error) = 0;
};

// Where frames are drawn: the graphics card through SDL's renderer, or the game's own software
// compositor writing into the window's pixels. Positions are output pixels, y down. Textures
// are drawn with bilinear filtering, tinted by a colour (alpha included) and blended over what
// is there.
class Surface {
 public:
  virtual ~Surface() = default;

  // "gpu" or "software".
  virtual const char* Kind() const = 0;
  // Null, with the reason in `error`, when the surface cannot hold such a picture (too large
  // for it, or out of memory).
  virtual std::unique_ptr<TextureBuilder> BeginTexture(PixelData::Format format, int width,
                                                       int height, std::string& error) = 0;
  // A texture of pixels at hand, made through BeginTexture.
  std::unique_ptr<SurfaceTexture> MakeTexture(const PixelData& data, std::string& error);
  // The longest side of a texture it can hold.
  virtual int MaxTextureSide() const = 0;
  // Whether the picture on screen stays from one frame to the next, so that a frame may draw
  // only what changed.
  virtual bool KeepsPicture() const = 0;

  // The output's size; after a resize it is read again.
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  virtual void Resized() = 0;

  // A frame that draws the given boxes only, each made black first (all of the output when
  // the surface does not keep its picture).
  virtual void Begin(std::span<const PixelBox> damage) = 0;
  // Cuts what follows to a box as well (null: the damage only).
  virtual void SetClip(const PixelBox* box) = 0;
  // A texture's rectangle (u0, v0)-(u1, v1) on a quad given as its lower-left, lower-right,
  // upper-right and upper-left corners; a null texture fills the quad with the tint.
  virtual void DrawQuad(const SurfaceTexture* texture, const Vec2 (&corners)[4], Vec2 uv0, Vec2 uv1,
                        Color tint) = 0;
  // Triangles of a mesh, indices in threes (each checked against the vertices).
  virtual void DrawTriangles(const SurfaceTexture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, Color tint) = 0;
  virtual void End() = 0;
  // Shows the frame drawn since Begin.
  virtual void Present() = 0;
  // What is on the output, RGBA rows from the top, opaque.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  // Separate drawing operations sent in the last frame.
  virtual int DrawCalls() const = 0;
};

}  // namespace engine::sdl
