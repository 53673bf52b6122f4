#include "engine/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine::sdl {

SdlSession::SdlSession() {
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
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return;
  }
  ttf = true;
  IMG_Init(IMG_INIT_PNG);
  ok = true;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  audio = true;
}

SdlSession::~SdlSession() {
  if (audio) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
  }
  IMG_Quit();
  if (ttf) TTF_Quit();
  SDL_Quit();
}

}  // namespace engine::sdl
