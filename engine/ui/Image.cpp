/*
 * Holds the picture an image draws and marks the world changed when it is swapped for another.
 * Configure keeps just the sprite's path, and Awake does the loading.
 */
#include "engine/ui/Image.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Picture> picture) {
  if (picture == sprite) return;
  sprite = std::move(picture);
  GetWorld().MarkChanged();
}

// Without resources, or with an empty path, the current picture is removed.
void Image::SetSprite(const std::string& resourcePath) {
  Resources* resources = GetWorld().GetResources();
  SetSprite(resources && !resourcePath.empty() ? resources->LoadPicture(resourcePath) : nullptr);
}

void Image::SetPreserveAspect(bool on) {
  if (on == preserveAspect) return;
  preserveAspect = on;
  GetWorld().MarkChanged();
}

void Image::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Image");
  read.Read("sprite", pendingSprite);
  read.Read("preserveAspect", preserveAspect);
  ConfigureGraphic(read);
  read.WarnUnknown();
}

void Image::Awake() {
  if (pendingSprite.empty()) return;
  std::string path = std::move(pendingSprite);
  // A moved-from string has no certain content, so it is cleared explicitly; a later Awake then
  // returns early and keeps the current picture.
  pendingSprite.clear();
  SetSprite(path);
  if (!sprite) Log::Warning(Describe() + ": no picture " + path);
}

}  // namespace engine
