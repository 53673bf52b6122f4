#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Picture;
class Texture;
}  // namespace engine

namespace game {

// Shares a picture of the story: a control of the scene hands it an image widget, whose
// picture is copied into a texture of its own (turned a quarter turn anticlockwise unless the
// widget is the upright picture "Pic"), written as a PNG file into the data folder and handed
// to the native side's share sheet with the game's store link. The work is spread over a few
// frames, as copying and encoding a large picture would stall one.
class ShareManager : public engine::Component {
 public:
  // The widget named so holds an upright picture, shared as it is.
  static constexpr const char* kUprightWidget = "Pic";
  static constexpr const char* kFileName = "/ShareScreenShoot.png";

  std::shared_ptr<engine::Texture> textureShare;
  engine::Ref<engine::Image> uiImgShare;
  // Scene settings the sharing steps do not read.
  std::shared_ptr<const engine::Picture> sprite;
  bool grab = false;

  void Configure(const engine::Node& node) override;

  void SetShareDesign(engine::Image* img);
  void ShareTo();

  // The picture's pixels (RGB, top row first) as they are shared: a picture of W x H pixels
  // becomes H x W, its bottom-left pixel at the bottom-right, unless it stays upright.
  static std::vector<std::uint8_t> SharedPixels(const std::vector<std::uint8_t>& rgb, int width,
                                                int height, bool upright);

 private:
  engine::Routine ShareDesign();
  // The shared file's path; empty when there is no data folder.
  static std::string SharedFile();
  // The texture as a PNG at that path, written aside first so that a failed write leaves no
  // half-written picture behind. False with an error log line when it cannot be written.
  static bool WriteShared(const engine::Texture& texture, const std::string& file);
};

}  // namespace game
