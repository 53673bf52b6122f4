#include "engine/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

bool SaveScreenshot(Surface& surface, const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!surface.ReadPixels(rgba, w, h)) {
    Log::Error(std::string("Cannot take a screenshot: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = picture && IMG_SavePNG(picture, file.string().c_str()) == 0;
  if (!ok) Log::Error("Cannot write screenshot " + file.string() + ": " + SDL_GetError());
  if (picture) SDL_FreeSurface(picture);
  return ok;
}

}  // namespace engine::sdl
