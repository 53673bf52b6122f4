#include "engine/sdl/Acceleration.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <initializer_list>

namespace engine::sdl {

bool DisplayHasGraphicsCard(SDL_Window* window) {
  if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
      forced && *forced && std::strcmp(forced, "0") != 0)
    return false;
    // Only an SDL built for X11 knows its displays (the browser's has none).
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // SDL has the X library loaded already; it is asked through SDL so that the game does not
  // link it.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool card = !query;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) card = true;
  }
  SDL_UnloadObject(x11);
  return card;
#else
  (void)window;
  return true;
#endif
}

}  // namespace engine::sdl
