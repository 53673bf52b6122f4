/*
 * Reads the surface's pixels into a texture, encodes that as PNG and writes it out, stopping with
 * a logged error at the first step that fails.
 */
#include "engine/sdl/Screenshot.h"

#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

bool SaveScreenshot(Surface& surface, const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!surface.ReadPixels(rgba, w, h)) {
    Log::Error("Cannot take a screenshot: the window's pixels cannot be read");
    return false;
  }
  // The engine's own PNG writer, as the game's shared pictures are written.
  Texture picture(w, h, TextureFormat::RGBA, file.string());
  // The pixels are refused here if they do not suit the picture, so the message gives the window's
  // size.
  if (!picture.SetPixels(rgba)) {
    Log::Error("Cannot take a screenshot: the window is " + std::to_string(w) + " x " +
               std::to_string(h) + " pixels");
    return false;
  }
  std::vector<std::uint8_t> png = picture.EncodePng();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Tested after close, so a failure while the last bytes are flushed is reported too.
  if (png.empty() || !out) {
    Log::Error("Cannot write screenshot " + file.string());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
