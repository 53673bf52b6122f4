#include "engine/sdl/SoftwareSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::sdl {
namespace {

// Two quad edges closer than this to the axes make a screen-aligned rectangle.
constexpr float kAligned = 1e-3f;

// Pixel memory from calloc: fresh pages come zeroed from the system, so a large texture is not
// cleared once before its rows are written.
struct FreeBits {
  void operator()(std::uint32_t* bits) const { std::free(bits); }
};
using Bits = std::unique_ptr<std::uint32_t[], FreeBits>;

class SoftwareTexture : public SurfaceTexture {
 public:
  SoftwareTexture(int width, int height, pixman_format_code_t format, Bits bits, int stride)
      : SurfaceTexture(width, height, std::size_t(stride) * height),
        bits(std::move(bits)),
        image(pixman_image_create_bits(format, width, height, this->bits.get(), stride)),
        coverage(format == PIXMAN_a8) {
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Beyond its edges a texture reads its edge pixels, as the graphics card clamps.
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
  }
  ~SoftwareTexture() override { pixman_image_unref(image); }
  SoftwareTexture(const SoftwareTexture&) = delete;
  SoftwareTexture& operator=(const SoftwareTexture&) = delete;

  Bits bits;
  pixman_image_t* const image;
  const bool coverage;  // alpha alone: white letters, given their colour by the tint
};

std::uint16_t Channel16(float v) {
  return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
}

// Premultiplied, as pixman takes colours.
pixman_color_t Premultiplied(Color c) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return {Channel16(c.r * a), Channel16(c.g * a), Channel16(c.b * a), Channel16(a)};
}

// A solid image of one colour; the caller unrefs it.
pixman_image_t* Solid(const pixman_color_t& color) {
  return pixman_image_create_solid_fill(&color);
}

struct Extent {
  float minX, minY, maxX, maxY;
};

template <size_t N>
Extent ExtentOf(const Vec2 (&p)[N]) {
  Extent e{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& v : p) {
    e.minX = std::min(e.minX, v.x);
    e.minY = std::min(e.minY, v.y);
    e.maxX = std::max(e.maxX, v.x);
    e.maxY = std::max(e.maxY, v.y);
  }
  return e;
}

// The pixels whose centres lie inside a screen-aligned rectangle, as the graphics card fills
// it: a centre on the left or the lower edge is inside, one on the right or the upper edge is
// not (its rows count from the bottom).
PixelBox CentresInside(const Extent& e) {
  int x0 = int(std::ceil(e.minX - 0.5f)), x1 = int(std::ceil(e.maxX - 0.5f));
  int y0 = int(std::floor(e.minY - 0.5f)) + 1, y1 = int(std::floor(e.maxY - 0.5f)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel the shape touches.
PixelBox Touched(const Extent& e) {
  int x0 = int(std::floor(e.minX)), y0 = int(std::floor(e.minY));
  return {x0, y0, int(std::ceil(e.maxX)) - x0, int(std::ceil(e.maxY)) - y0};
}

PixelBox Extents(const pixman_region32_t& region) {
  const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(&region));
  return {b->x1, b->y1, b->x2 - b->x1, b->y2 - b->y1};
}

// The affine map from output pixels to texture pixels that takes the three points p to t;
// false when the points make no area.
bool MapPointsToTexels(const Vec2 (&p)[3], const Vec2 (&t)[3], pixman_f_transform& out) {
  // Forward: texel = A (pixel - p0) + t0, A = T P^-1 with P and T the edge vectors.
  double px1 = p[1].x - p[0].x, py1 = p[1].y - p[0].y;
  double px2 = p[2].x - p[0].x, py2 = p[2].y - p[0].y;
  double det = px1 * py2 - px2 * py1;
  if (std::fabs(det) < 1e-9) return false;
  double i00 = py2 / det, i01 = -px2 / det, i10 = -py1 / det, i11 = px1 / det;
  double tx1 = t[1].x - t[0].x, ty1 = t[1].y - t[0].y;
  double tx2 = t[2].x - t[0].x, ty2 = t[2].y - t[0].y;
  double a = tx1 * i00 + tx2 * i10, b = tx1 * i01 + tx2 * i11;
  double c = ty1 * i00 + ty2 * i10, d = ty1 * i01 + ty2 * i11;
  pixman_f_transform_init_identity(&out);
  out.m[0][0] = a;
  out.m[0][1] = b;
  out.m[0][2] = t[0].x - (a * p[0].x + b * p[0].y);
  out.m[1][0] = c;
  out.m[1][1] = d;
  out.m[1][2] = t[0].y - (c * p[0].x + d * p[0].y);
  return true;
}

// An alpha mask of the box's size covering the triangles (given in output pixels).
pixman_image_t* Coverage(const PixelBox& box, std::span<const Vec2> points, bool smooth) {
  pixman_image_t* mask =
      pixman_image_create_bits(smooth ? PIXMAN_a8 : PIXMAN_a1, box.width, box.height, nullptr, 0);
  if (!mask) return nullptr;
  std::vector<pixman_triangle_t> triangles;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    auto at = [&](const Vec2& v) {
      return pixman_point_fixed_t{pixman_double_to_fixed(v.x - box.x),
                                  pixman_double_to_fixed(v.y - box.y)};
    };
    triangles.push_back({at(points[i]), at(points[i + 1]), at(points[i + 2])});
  }
  pixman_add_triangles(mask, 0, 0, int(triangles.size()), triangles.data());
  return mask;
}

}  // namespace

std::unique_ptr<SoftwareSurface> SoftwareSurface::Create(SDL_Window* window, std::string& error) {
  // The window's own pixels, not a texture of a graphics renderer standing in for them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::unique_ptr<SoftwareSurface> surface(new SoftwareSurface(window));
  if (!surface->Attach(error)) return nullptr;
  return surface;
}

SoftwareSurface::SoftwareSurface(SDL_Window* window) : window(window) {
  pixman_region32_init(&damage);
  pixman_region32_init(&clip);
}

SoftwareSurface::~SoftwareSurface() {
  Detach();
  pixman_region32_fini(&damage);
  pixman_region32_fini(&clip);
}

bool SoftwareSurface::Attach(std::string& error) {
  target = SDL_GetWindowSurface(window);
  if (!target) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  width = target->w;
  height = target->h;
  Uint32 format = target->format->format;
  if (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888) {
    frame = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height,
                                     static_cast<std::uint32_t*>(target->pixels), target->pitch);
  } else {
    // Drawn in the compositor's own format, converted when shown.
    conversion = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (conversion)
      frame = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height,
                                       static_cast<std::uint32_t*>(conversion->pixels),
                                       conversion->pitch);
  }
  if (!frame) {
    error = "cannot draw in the window: no memory for its pixels";
    return false;
  }
  return true;
}

void SoftwareSurface::Detach() {
  if (frame) pixman_image_unref(frame);
  frame = nullptr;
  if (conversion) SDL_FreeSurface(conversion);
  conversion = nullptr;
  target = nullptr;
}

void SoftwareSurface::Resized() {
  // SDL makes the window's pixels anew at another size.
  Detach();
  std::string error;
  if (!Attach(error)) width = height = 0;
}

namespace {

// Converts each row as it comes into the compositor's own format: premultiplied ARGB words, or
// coverage bytes.
class SoftwareBuilder : public TextureBuilder {
 public:
  SoftwareBuilder(PixelData::Format format, int width, int height, Bits bits, int stride)
      : format(format), width(width), height(height), stride(stride), bits(std::move(bits)) {}

  void Row(int y, const std::uint8_t* in) override {
    if (y < 0 || y >= height) return;
    auto* line = reinterpret_cast<std::uint8_t*>(bits.get()) + std::size_t(y) * stride;
    if (format == PixelData::Format::Coverage) {
      std::copy_n(in, width, line);
      return;
    }
    auto* out = reinterpret_cast<std::uint32_t*>(line);
    if (format == PixelData::Format::RGBA) {
      for (int x = 0; x < width; ++x, in += 4) {
        std::uint32_t a = in[3];
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[x] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
      }
    } else {
      for (int x = 0; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
    }
  }

  std::unique_ptr<SurfaceTexture> Finish(std::string&) override {
    return std::make_unique<SoftwareTexture>(
        width, height, format == PixelData::Format::Coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8,
        std::move(bits), stride);
  }

 private:
  PixelData::Format format;
  int width, height, stride;
  Bits bits;
};

}  // namespace

std::unique_ptr<TextureBuilder> SoftwareSurface::BeginTexture(PixelData::Format format, int w,
                                                              int h, std::string& error) {
  if (w <= 0 || h <= 0) {
    error = "it has no pixels";
    return nullptr;
  }
  if (w > kMaxSide || h > kMaxSide) {
    error = "it is larger than the renderer's textures (" + std::to_string(kMaxSide) + " pixels)";
    return nullptr;
  }
  // Rows of whole words, as pixman takes them; zeros (transparent) until rows come.
  const int stride = format == PixelData::Format::Coverage ? (w + 3) / 4 * 4 : w * 4;
  Bits bits(static_cast<std::uint32_t*>(std::calloc(std::size_t(stride / 4) * h, 4)));
  if (!bits) {
    error = "out of memory";
    return nullptr;
  }
  return std::make_unique<SoftwareBuilder>(format, w, h, std::move(bits), stride);
}

void SoftwareSurface::Begin(std::span<const PixelBox> boxes) {
  drawCalls = 0;
  pixman_region32_clear(&damage);
  for (const PixelBox& b : boxes)
    if (!b.Empty()) pixman_region32_union_rect(&damage, &damage, b.x, b.y, b.width, b.height);
  pixman_region32_intersect_rect(&damage, &damage, 0, 0, width, height);
  SetClip(nullptr);
  if (!frame) return;
  int n = 0;
  const pixman_box32_t* rects = pixman_region32_rectangles(&damage, &n);
  pixman_color_t black{0, 0, 0, 0xFFFF};
  pixman_image_fill_boxes(PIXMAN_OP_SRC, frame, &black, n, rects);
}

void SoftwareSurface::SetClip(const PixelBox* box) {
  if (box)
    pixman_region32_intersect_rect(&clip, &damage, box->x, box->y, std::max(0, box->width),
                                   std::max(0, box->height));
  else
    pixman_region32_copy(&clip, &damage);
  if (frame) pixman_image_set_clip_region32(frame, &clip);
}

void SoftwareSurface::Composite(const SurfaceTexture* texture, const pixman_f_transform* toTexture,
                                const PixelBox& box, pixman_image_t* coverage, Color tint) {
  ++drawCalls;
  const bool white = tint.r >= 0.999f && tint.g >= 0.999f && tint.b >= 0.999f;
  if (!texture) {
    pixman_image_t* colour = Solid(Premultiplied(tint));
    pixman_image_composite32(PIXMAN_OP_OVER, colour, coverage, frame, 0, 0, 0, 0, box.x, box.y,
                             box.width, box.height);
    pixman_image_unref(colour);
    return;
  }
  const auto* held = static_cast<const SoftwareTexture*>(texture);
  pixman_image_t* source = held->image;
  pixman_transform_t fixed;
  pixman_transform_from_pixman_f_transform(&fixed, toTexture);
  pixman_image_set_transform(source, &fixed);
  if (held->coverage) {
    // Letters: the tint's colour laid on through their coverage (and the shape's, if turned).
    pixman_image_t* colour = Solid(Premultiplied(tint));
    if (coverage) {
      pixman_image_composite32(PIXMAN_OP_IN, source, nullptr, coverage, box.x, box.y, 0, 0, 0, 0,
                               box.width, box.height);
      pixman_image_composite32(PIXMAN_OP_OVER, colour, coverage, frame, 0, 0, 0, 0, box.x, box.y,
                               box.width, box.height);
    } else {
      pixman_image_composite32(PIXMAN_OP_OVER, colour, source, frame, 0, 0, box.x, box.y, box.x,
                               box.y, box.width, box.height);
    }
    pixman_image_unref(colour);
  } else if (white) {
    // The tint's alpha fades the texture: through the coverage, or as a mask of its own.
    pixman_image_t* mask = coverage;
    pixman_image_t* fade = nullptr;
    if (tint.a < 0.999f) {
      fade = Solid({0, 0, 0, Channel16(tint.a)});
      if (coverage)
        pixman_image_composite32(PIXMAN_OP_IN, fade, nullptr, coverage, 0, 0, 0, 0, 0, 0, box.width,
                                 box.height);
      else
        mask = fade;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, frame, box.x, box.y, 0, 0, box.x, box.y,
                             box.width, box.height);
    if (fade) pixman_image_unref(fade);
  } else {
    // A coloured tint multiplies each channel: the tinted texture is made first, then laid
    // over what is there with its own alpha.
    pixman_image_t* tinted =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width, box.height, nullptr, 0);
    if (tinted) {
      pixman_color_t c = Premultiplied(tint);
      pixman_image_t* channels = Solid(c);
      pixman_image_set_component_alpha(channels, 1);
      pixman_image_composite32(PIXMAN_OP_SRC, source, channels, tinted, box.x, box.y, 0, 0, 0, 0,
                               box.width, box.height);
      pixman_image_unref(channels);
      pixman_image_composite32(PIXMAN_OP_OVER, tinted, coverage, frame, 0, 0, 0, 0, box.x, box.y,
                               box.width, box.height);
      pixman_image_unref(tinted);
    }
  }
  pixman_image_set_transform(source, nullptr);
}

void SoftwareSurface::DrawQuad(const SurfaceTexture* texture, const Vec2 (&c)[4], Vec2 uv0,
                               Vec2 uv1, Color tint) {
  if (!frame || tint.a <= 0) return;
  const Vec2 &ll = c[0], &ur = c[2], &ul = c[3];
  pixman_f_transform toTexture;
  pixman_f_transform_init_identity(&toTexture);
  if (texture) {
    float w = float(texture->Width()), h = float(texture->Height());
    // The upper-left corner reads (u0, v0), the upper-right (u1, v0), the lower-left (u0, v1).
    const Vec2 points[3] = {ul, ur, ll};
    const Vec2 texels[3] = {{uv0.x * w, uv0.y * h}, {uv1.x * w, uv0.y * h}, {uv0.x * w, uv1.y * h}};
    if (!MapPointsToTexels(points, texels, toTexture)) return;
  }
  Vec2 across = ur - ul, down = ll - ul;
  bool aligned = (std::fabs(across.y) < kAligned && std::fabs(down.x) < kAligned) ||
                 (std::fabs(across.x) < kAligned && std::fabs(down.y) < kAligned);
  Extent e = ExtentOf(c);
  PixelBox clipBox = Extents(clip);
  if (aligned) {
    PixelBox box = CentresInside(e).Intersect(clipBox);
    if (!box.Empty()) Composite(texture, &toTexture, box, nullptr, tint);
    return;
  }
  // Turned: cut to the quad's own outline, its edges smoothed.
  PixelBox box = Touched(e).Intersect(clipBox);
  if (box.Empty()) return;
  const Vec2 triangles[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
  pixman_image_t* coverage = Coverage(box, triangles, true);
  if (!coverage) return;
  Composite(texture, &toTexture, box, coverage, tint);
  pixman_image_unref(coverage);
}

void SoftwareSurface::DrawTriangles(const SurfaceTexture* texture, std::span<const Vertex> mesh,
                                    std::span<const int> indices, Color tint) {
  if (!frame || tint.a <= 0 || mesh.empty()) return;
  PixelBox clipBox = Extents(clip);
  float w = texture ? float(texture->Width()) : 1, h = texture ? float(texture->Height()) : 1;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool inside = true;
    for (size_t k = i; k < i + 3; ++k)
      inside = inside && indices[k] >= 0 && static_cast<size_t>(indices[k]) < mesh.size();
    if (!inside) continue;  // a broken mesh draws nothing rather than reading past its vertices
    const Vertex &a = mesh[size_t(indices[i])], &b = mesh[size_t(indices[i + 1])],
                 &d = mesh[size_t(indices[i + 2])];
    const Vec2 points[3] = {a.position, b.position, d.position};
    const Vec2 texels[3] = {
        {a.uv.x * w, a.uv.y * h}, {b.uv.x * w, b.uv.y * h}, {d.uv.x * w, d.uv.y * h}};
    pixman_f_transform toTexture;
    if (!MapPointsToTexels(points, texels, toTexture)) continue;
    PixelBox box = Touched(ExtentOf(points)).Intersect(clipBox);
    if (box.Empty()) continue;
    // Sharp edges: triangles that share one then meet without a seam.
    pixman_image_t* coverage = Coverage(box, points, false);
    if (!coverage) continue;
    Composite(texture, &toTexture, box, coverage, tint);
    pixman_image_unref(coverage);
  }
}

void SoftwareSurface::End() {
  if (frame) pixman_image_set_clip_region32(frame, nullptr);
}

void SoftwareSurface::Present() {
  if (!target) return;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&damage, &n);
  if (n == 0) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    rects.push_back(
        {boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1});
  if (conversion)
    for (SDL_Rect r : rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(conversion, &r, target, &to);
    }
  SDL_UpdateWindowSurfaceRects(window, rects.data(), n);
}

bool SoftwareSurface::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
  if (!frame) return false;
  w = width;
  h = height;
  rgba.resize(std::size_t(w) * h * 4);
  const auto* bits = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(frame));
  int stride = pixman_image_get_stride(frame);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bits + std::size_t(y) * stride);
    std::uint8_t* out = &rgba[std::size_t(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      out[x * 4] = std::uint8_t(row[x] >> 16);
      out[x * 4 + 1] = std::uint8_t(row[x] >> 8);
      out[x * 4 + 2] = std::uint8_t(row[x]);
      out[x * 4 + 3] = 255;
    }
  }
  return true;
}

}  // namespace engine::sdl
