#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Picture;

// One body part of a rigged figure: a sprite mesh (for now a picture resource) drawn at its
// object's place, turned and scaled with it, centred on its pivot. The parts of one figure draw
// in sorting order: by sorting layer, then by order in layer, then in tree order. Shown while
// enabled and while it has a mesh.
class SpriteMeshPart : public Component {
 public:
  // The sorting layers, back to front. A name not in the list sorts as "Default".
  static constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Anima_Me",
                                                        "Foreground"};
  static int SortingLayerRank(std::string_view layer);

  // The resource path of the mesh; empty when it has none.
  const std::string& SpriteMesh() const { return meshPath; }
  const std::shared_ptr<const Picture>& GetPicture() const { return picture; }
  // Loads the mesh at that resource path; a path with no such resource leaves the part
  // without a mesh.
  void SetSpriteMesh(const std::string& resourcePath);
  void SetSpriteMesh(const std::string& resourcePath, std::shared_ptr<const Picture> mesh);

  const std::string& SortingLayerName() const { return sortingLayer; }
  void SetSortingLayerName(const std::string& layer);
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order);
  Color GetColor() const { return color; }
  void SetColor(Color c);
  // Where the mesh hangs from its object, 0..1 of its size; the centre by default.
  Vec2 Pivot() const { return pivot; }

  // The mesh's size in its object's units (pixels of the picture), and its bounds in the world.
  Vec2 Size() const;
  Rect WorldRect() const;

  void Configure(const Node& node) override;
  void Awake() override;

 private:
  std::string meshPath;
  std::shared_ptr<const Picture> picture;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color;
  Vec2 pivot{0.5f, 0.5f};
  bool loadOnWake = false;
};

}  // namespace engine
