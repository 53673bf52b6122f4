#include "engine/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace engine::sdl {

SdlSession::SdlSession(Parts parts) {
  // A touch screen reports fingers; the host reads those and ignores the mice SDL makes of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The game turns the screen saver off itself when it wants to (Platform::SleepTimeout).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return;
  }
  // Without a display SDL falls back to drivers that show nothing; a game nobody sees that
  // never ends helps no one, unless those drivers were asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    error = "no display to open a window on";
    return;
  }
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return;
  }
  ttf = true;
  ok = true;

  if (parts == Parts::All) OpenAudio();
}

bool SdlSession::OpenAudio() {
  if (!ok || audioTried) return audio;
  audioTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  audio = true;
  return true;
}

SdlSession::~SdlSession() {
  if (audio) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ttf) TTF_Quit();
  SDL_Quit();
}

}  // namespace engine::sdl
