/*
 * Holds a picture with its sorting, colour and pivot, and works out the world rectangle it covers.
 * Setters ignore an equal value and otherwise mark the world changed. Configure only notes the
 * picture's path; Awake hands it to the path setter, which loads through the world's Resources and
 * passes the result to the two-argument setter.
 */
#include "engine/ui/SpriteMeshPart.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

int SpriteMeshPart::SortingLayerRank(std::string_view layer) {
  for (size_t i = 0; i < std::size(kSortingLayers); ++i)
    if (kSortingLayers[i] == layer) return static_cast<int>(i);
  // A name missing from the table gets rank 1 instead of an error.
  return 1;
}

void SpriteMeshPart::SetSpriteMesh(const std::string& resourcePath) {
  Resources* resources = GetWorld().GetResources();
  std::shared_ptr<const Picture> mesh;
  // Without Resources, with an empty path or after a failed load the mesh stays null, and the call
  // below then clears both picture and path.
  if (resources && !resourcePath.empty()) mesh = resources->LoadPicture(resourcePath);
  // The path is decided before the mesh is moved into the call.
  std::string path = mesh ? resourcePath : std::string();
  SetSpriteMesh(path, std::move(mesh));
}

void SpriteMeshPart::SetSpriteMesh(const std::string& resourcePath,
                                   std::shared_ptr<const Picture> mesh) {
  // Both must match: a different picture under the same path is still a change.
  if (resourcePath == meshPath && mesh == picture) return;
  meshPath = resourcePath;
  picture = std::move(mesh);
  GetWorld().MarkChanged();
}

void SpriteMeshPart::SetSortingLayerName(const std::string& layer) {
  if (layer == sortingLayer) return;
  sortingLayer = layer;
  GetWorld().MarkChanged();
}

void SpriteMeshPart::SetSortingOrder(int order) {
  if (order == sortingOrder) return;
  sortingOrder = order;
  GetWorld().MarkChanged();
}

void SpriteMeshPart::SetColor(Color c) {
  if (c == color) return;
  color = c;
  GetWorld().MarkChanged();
}

Vec2 SpriteMeshPart::Size() const {
  // With no picture, WorldRect shrinks to a zero-sized rectangle at the transformed origin.
  if (!picture) return {0, 0};
  return {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
}

Rect SpriteMeshPart::WorldRect() const {
  Vec2 s = Size();
  const Transform& t = GetTransform();
  // The pivot is a fraction of the size and lands on the local origin: 200 by 100 with pivot (0.5,
  // 0.5) starts at (-100, -50).
  Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  Vec2 corners[4] = {t.TransformPoint(lo), t.TransformPoint({lo.x + s.x, lo.y}),
                     t.TransformPoint({lo.x, lo.y + s.y}),
                     t.TransformPoint({lo.x + s.x, lo.y + s.y})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  // A turned or mirrored transform can make any corner the outermost, so the rectangle is the
  // upright box around all four.
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteMeshPart::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "SpriteMeshPart");
  read.Read("spriteMesh", meshPath);
  read.Read("sortingLayer", sortingLayer);
  read.Read("sortingOrder", sortingOrder);
  read.Read("color", color);
  read.Read("pivot", pivot);
  // Until Awake runs, the path is a request and no picture stands behind it.
  loadOnWake = !meshPath.empty();
  read.ReadEnabled(*this);
  read.WarnUnknown();
}

void SpriteMeshPart::Awake() {
  if (!loadOnWake) return;
  loadOnWake = false;
  std::string path = meshPath;
  // The field is emptied so that it does not name an unloaded picture; a failed load then compares
  // equal in the setter and changes nothing. The copy is still needed for the warning.
  meshPath.clear();
  SetSpriteMesh(path);
  if (!picture) Log::Warning(Describe() + ": no sprite mesh " + path);
}

}  // namespace engine
