#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"

namespace engine {

// A named picture: a rectangle of a texture (a whole single picture, or one sub-picture of a
// picture sheet). The rectangle counts from the texture's top-left corner.
class Picture {
 public:
  Picture(std::string name, std::shared_ptr<Texture> texture, PixelRect rect)
      : name(std::move(name)), texture(std::move(texture)), rect(rect) {}

  const std::string& Name() const { return name; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  const PixelRect& Rect() const { return rect; }
  int Width() const { return rect.width; }
  int Height() const { return rect.height; }

  // The picture's own pixels, top row first.
  std::vector<std::uint8_t> ReadPixels(TextureFormat format) const {
    return texture != nullptr ? texture->ReadPixels(rect, format) : std::vector<std::uint8_t>{};
  }

 private:
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;
};

}  // namespace engine
