/*
 * Draws frames through an SDL renderer, gathering shapes into shared vertex and index lists that
 * Flush sends as one call. A frame runs Begin, then SetClip and the draw methods, then End and
 * Present; a change of texture or clip flushes what has gathered so far. Textures are made apart
 * from this: BeginTexture hands out a builder that collects rows in memory, and its Finish uploads
 * them.
 */
#include "engine/sdl/GpuSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Out of range values are clamped before scaling, as the cast to a byte would wrap them; 0.5 gives
// 127.5, rounded to 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Owns its SDL texture. It has to go before the renderer does, because SDL_DestroyRenderer frees
// the renderer's textures too. The size passed on counts 4 bytes a pixel, for RGB pictures as
// well.
class GpuTexture : public SurfaceTexture {
 public:
  GpuTexture(SDL_Texture* texture, int width, int height)
      : SurfaceTexture(width, height, std::size_t(width) * height * 4), texture(texture) {}
  ~GpuTexture() override { SDL_DestroyTexture(texture); }
  SDL_Texture* const texture;
};

// The cast is unchecked, so only textures built by this surface may be passed in. Null stays null
// and draws plain colour.
SDL_Texture* Native(const SurfaceTexture* t) {
  return t ? static_cast<const GpuTexture*>(t)->texture : nullptr;
}

}  // namespace

std::unique_ptr<GpuSurface> GpuSurface::Create(SDL_Window* window, bool vsync, std::string& error) {
  // The GLES2 renderer batches better than the desktop GL one (half the frame time with a
  // software rasteriser); SDL falls back to the others where it is missing, and the
  // SDL_RENDER_DRIVER variable still decides when set.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_DEFAULT);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // The second try drops the demand for acceleration, which lets SDL settle for its software
  // renderer.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<GpuSurface>(new GpuSurface(renderer));
}

GpuSurface::GpuSurface(SDL_Renderer* renderer) : renderer(renderer) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Callers get a single limit for both sides, so the smaller one counts. A renderer that reports
  // 0 names no limit and gets 16384.
  maxSide = std::min(info.max_texture_width, info.max_texture_height);
  if (maxSide <= 0) maxSide = 16384;
  Resized();
}

GpuSurface::~GpuSurface() { SDL_DestroyRenderer(renderer); }

// The size is in pixels, which on a high-density display differs from the window's size in points.
void GpuSurface::Resized() { SDL_GetRendererOutputSize(renderer, &width, &height); }

namespace {

// Gathers the rows in memory; the renderer takes them all at once at the end, on its thread.
class GpuBuilder : public TextureBuilder {
 public:
  GpuBuilder(SDL_Renderer* renderer, PixelData::Format format, int width, int height)
      : renderer(renderer),
        format(format),
        width(width),
        height(height),
        channels(format == PixelData::Format::RGB ? 3 : 4),
        pixels(std::size_t(width) * height * channels) {}

  void Row(int y, const std::uint8_t* in) override {
    if (y < 0 || y >= height) return;
    std::uint8_t* out = &pixels[std::size_t(y) * width * channels];
    // Colour rows are already laid out as the texture wants them; coverage rows hold one byte a
    // pixel and are widened to four below.
    if (format != PixelData::Format::Coverage) {
      std::copy_n(in, std::size_t(width) * channels, out);
      return;
    }
    // White, the coverage as alpha: the tint gives text its colour.
    for (int x = 0; x < width; ++x) {
      out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
      out[x * 4 + 3] = in[x];
    }
  }

  std::unique_ptr<SurfaceTexture> Finish(std::string& error) override {
    // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's byte order,
    // matching what Row stored.
    Uint32 sdlFormat = channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, sdlFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
      error = SDL_GetError();
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * channels);
    return std::make_unique<GpuTexture>(texture, width, height);
  }

 private:
  SDL_Renderer* renderer;
  PixelData::Format format;
  int width, height, channels;
  std::vector<std::uint8_t> pixels;
};

}  // namespace

std::unique_ptr<TextureBuilder> GpuSurface::BeginTexture(PixelData::Format format, int w, int h,
                                                         std::string& error) {
  if (w <= 0 || h <= 0) {
    error = "it has no pixels";
    return nullptr;
  }
  // Refused here, before the builder sets aside memory for all the pixels.
  if (w > maxSide || h > maxSide) {
    error = "it is larger than the renderer's textures (" + std::to_string(maxSide) + " pixels)";
    return nullptr;
  }
  return std::make_unique<GpuBuilder>(renderer, format, w, h);
}

// The damage boxes are left unnamed because the whole frame is drawn anew. Anything still batched
// is dropped, not drawn.
void GpuSurface::Begin(std::span<const PixelBox>) {
  drawCalls = 0;
  vertices.clear();
  indices.clear();
  batchTexture = nullptr;
  // The renderer keeps nothing between frames: all of it is drawn, black first.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

void GpuSurface::SetClip(const PixelBox* box) {
  // Shapes gathered so far belong under the old clip, so they must reach the renderer before it
  // changes.
  Flush();
  if (!box) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  SDL_Rect clip{box->x, box->y, std::max(0, box->width), std::max(0, box->height)};
  SDL_RenderSetClipRect(renderer, &clip);
}

void GpuSurface::Use(SDL_Texture* texture) {
  // Flush draws with batchTexture, so it has to run before the new texture is stored.
  if (texture != batchTexture) Flush();
  batchTexture = texture;
}

void GpuSurface::Flush() {
  if (!indices.empty()) {
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++drawCalls;
  }
  // Cleared even when there was nothing to draw: a mesh with only broken triangles leaves vertices
  // without indices.
  vertices.clear();
  indices.clear();
}

// Corners come in the order lower left, lower right, upper right, upper left. With uv0 (0, 0) and
// uv1 (1, 1), the first corner reads (0, 1), the picture's bottom left.
void GpuSurface::DrawQuad(const SurfaceTexture* texture, const Vec2 (&corners)[4], Vec2 uv0,
                          Vec2 uv1, Color tint) {
  if (tint.a <= 0) return;
  Use(Native(texture));
  SDL_Color c = ToSdl(tint);
  // Texture v runs down; the quad's lower corners read the rectangle's bottom row.
  const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
  int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 4; ++i)
    vertices.push_back({{corners[i].x, corners[i].y}, c, {uvs[i].x, uvs[i].y}});
  // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already batched,
  // the indices are 4, 5, 6 and 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void GpuSurface::DrawTriangles(const SurfaceTexture* texture, std::span<const Vertex> mesh,
                               std::span<const int> meshIndices, Color tint) {
  if (tint.a <= 0 || mesh.empty() || meshIndices.size() < 3) return;
  Use(Native(texture));
  SDL_Color c = ToSdl(tint);
  int base = static_cast<int>(vertices.size());
  for (const Vertex& v : mesh)
    vertices.push_back({{v.position.x, v.position.y}, c, {v.uv.x, v.uv.y}});
  // Leftover indices that make no full triangle are ignored: of 8, the first 6 are used.
  size_t whole = meshIndices.size() / 3 * 3;
  for (size_t i = 0; i < whole; ++i)
    if (meshIndices[i] >= 0 && static_cast<size_t>(meshIndices[i]) < mesh.size()) {
      indices.push_back(base + meshIndices[i]);
    } else {  // a broken mesh draws nothing rather than reading past its vertices
      // Takes back the part of this triangle already added, then skips its rest. A bad index at i
      // = 4 removes one entry and moves i to 5, so the loop goes on at 6 with the next triangle.
      indices.resize(indices.size() - i % 3);
      i += 2 - i % 3;
    }
}

void GpuSurface::End() {
  // The last batch is still waiting here; without this flush its shapes would be missing from the
  // frame.
  Flush();
  SDL_RenderSetClipRect(renderer, nullptr);
}

void GpuSurface::Present() { SDL_RenderPresent(renderer); }

// Call it after End and before Present, since the back buffer's content is undefined once it has
// been presented. The size is the one found by the last Resized.
bool GpuSurface::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
  w = width;
  h = height;
  rgba.assign(std::size_t(w) * h * 4, 0);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0)
    return false;
  // The window is opaque; a driver may leave its alpha undefined.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine::sdl
