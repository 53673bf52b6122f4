#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Picture;

// A picture (or a plain colour when it has none) stretched over its rectangle, tinted by its
// colour. Shown while enabled; catches touches unless told not to.
class Image : public Graphic {
 public:
  Image() : Graphic({1, 1, 1, 1}, true) {}

  const std::shared_ptr<const Picture>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<const Picture> picture);
  // Loads the picture at a resource path (a single picture or "<sheet>/<sub-picture>"); a path
  // that has no picture leaves the image without one.
  void SetSprite(const std::string& resourcePath);
  // Keep the picture's proportions inside the rectangle when drawing.
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool on);

  void Configure(const Node& node) override;
  void Awake() override;

 private:
  std::shared_ptr<const Picture> sprite;
  std::string pendingSprite;  // from the scene file, loaded when the image wakes
  bool preserveAspect = false;
};

}  // namespace engine
