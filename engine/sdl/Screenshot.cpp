#include "engine/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine::sdl {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Cannot take a screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                 surface->pitch) == 0;
  if (ok) {
    // The window is opaque; a driver may leave its alpha undefined.
    auto* px = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
    ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  }
  if (!ok) Log::Error("Cannot write screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine::sdl
