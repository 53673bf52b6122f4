/*
 * Turns the picture of an image widget into a PNG file and passes it to the native share call.
 * SetShareDesign remembers the widget and starts the ShareDesign routine, which copies the pixels
 * into textureShare, has WriteShared store them and ends with ShareTo. The steps are separated by
 * frame waits, so the widget and the texture are checked again after waiting. A step that fails
 * logs an error and ends the routine before anything is shared.
 */
#include "game/sharing/ShareManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/media/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SettingsReader.h"
#include "game/platform/NativeMethods.h"
#include "game/shell/Aplikacija.h"
#include "game/state/GlobalVariables.h"

namespace game {

void ShareManager::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, "ShareManager");
  read.Read("grab", grab);
  std::string spritePath;
  read.Read("sprite", spritePath);
  if (const engine::Resources* resources = GlobalVariables::GetResources();
      resources != nullptr && !spritePath.empty())
    sprite = resources->LoadPicture(spritePath);
  read.WarnUnknown();
}

void ShareManager::SetShareDesign(engine::Image* img) {
  if (img == nullptr) {
    engine::Log::Error("SetShareDesign get null for Image UI");
    return;
  }
  uiImgShare = img->GetRef<engine::Image>();
  StartRoutine("ShareDesign", ShareDesign());
}

// Expects the picture to be in the data folder already, as ShareDesign leaves it. Without a hub
// the picture is still shared, with an empty store link.
void ShareManager::ShareTo() {
  const Aplikacija* hub = Aplikacija::Instance(GetWorld());
  if (hub == nullptr)
    engine::Log::Warning("ShareManager: no application hub in this scene, so no store link");
  NativeMethods::ShareToAll(GetWorld().GetPlatform(), GlobalVariables::GetDataPath() + kFileName,
                            hub != nullptr ? hub->rateUrlGooglePlay : std::string());
}

// Expects width * height * 3 bytes in rgb, where width and height are those of the source and not
// of the turned picture.
std::vector<std::uint8_t> ShareManager::SharedPixels(const std::vector<std::uint8_t>& rgb,
                                                     int width, int height, bool upright) {
  if (upright) return rgb;
  // Source row r (from the top) and column k go to column r and row width-1-k (from the top)
  // of a picture height pixels wide: the quarter turn anticlockwise.
  std::vector<std::uint8_t> turned(rgb.size());
  for (int r = 0; r < height; ++r) {
    for (int k = 0; k < width; ++k) {
      // Converting to size_t first keeps the products out of int range limits. In a picture 3 wide
      // and 2 high, the bottom-left pixel (r 1, k 0) is read at byte (1*3+0)*3 = 9 and written at
      // (2*2+1)*3 = 15, the last pixel of the turned picture.
      const std::uint8_t* from = rgb.data() + (std::size_t(r) * width + k) * 3;
      std::uint8_t* to = turned.data() + (std::size_t(width - 1 - k) * height + r) * 3;
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return turned;
}

std::string ShareManager::SharedFile() {
  const std::string folder = GlobalVariables::GetDataPath();
  return folder.empty() ? std::string() : folder + kFileName;
}

bool ShareManager::WriteShared(const engine::Texture& texture, const std::string& file) {
  if (file.empty()) {
    engine::Log::Error("ShareManager: there is no data folder to write the shared picture to");
    return false;
  }
  const std::vector<std::uint8_t> png = texture.EncodePng();
  const std::string aside = file + ".part";
  std::ofstream out(aside, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the remaining bytes, so a full disk may show only here. It has to come before
  // the stream is tested and the file renamed.
  out.close();
  std::error_code ec;
  if (!png.empty() && out) std::filesystem::rename(aside, file, ec);
  // An empty encoding counts as a failure too. The rename is skipped then, so a picture shared
  // earlier stays in place and only the ".part" file is removed.
  if (png.empty() || !out || ec) {
    std::filesystem::remove(aside, ec);
    engine::Log::Error("ShareManager: the shared picture could not be written to " + file);
    return false;
  }
  return true;
}

engine::Routine ShareManager::ShareDesign() {
  // Drops the texture of an earlier share, so that it can't be taken for the new one if this run
  // ends early.
  textureShare.reset();
  co_await engine::EndOfFrame{};

  // Looked up after the wait, because the widget may have gone by the end of the frame.
  const engine::Image* img = uiImgShare.Get();
  const std::shared_ptr<const engine::Picture> picture =
      img != nullptr ? img->GetSprite() : nullptr;
  if (img == nullptr || picture == nullptr || picture->GetTexture() == nullptr) {
    engine::Log::Error("ShareManager: the image to share has no picture; nothing is shared");
    co_return;
  }
  const engine::PixelRect rect = picture->Rect();
  std::vector<std::uint8_t> rgb = picture->ReadPixels(engine::TextureFormat::RGB);
  if (rgb.empty() || picture->GetTexture()->Unreadable()) {
    engine::Log::Error("ShareManager: the picture " + picture->Name() +
                       " cannot be read; nothing is shared");
    co_return;
  }
  const bool upright = img->GetGameObject().Name() == kUprightWidget;
  // A quarter turn swaps the sides: a picture of 300 x 200 needs a texture of 200 x 300.
  const int width = upright ? rect.width : rect.height;
  const int height = upright ? rect.height : rect.width;
  textureShare = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGB,
                                                   "ShareScreenShoot");
  textureShare->SetPixels(SharedPixels(rgb, rect.width, rect.height, upright));
  textureShare->Apply();
  co_await engine::EndOfFrame{};

  co_await engine::NextFrame{};

  // The member is public and is reset by each new run of this routine, so it can have become null
  // during the waits.
  if (textureShare == nullptr) {
    engine::Log::Error("Textura screen shoot shared je prazna - null");
    co_return;
  }
  // WriteShared has logged the reason already.
  if (!WriteShared(*textureShare, SharedFile())) co_return;
  co_await engine::NextFrame{};

  ShareTo();
}

}  // namespace game
