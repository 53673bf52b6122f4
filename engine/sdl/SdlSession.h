#pragma once

#include <string>

namespace engine::sdl {

// SDL with its text and sound libraries, started for as long as this lives. Video is needed;
// sound is not: without an audio device the game runs silent (with a warning). SDL's drivers
// that show nothing (offscreen, dummy) count as no display unless SDL_VIDEODRIVER names them.
class SdlSession {
 public:
  enum class Parts { All, VideoOnly };
  explicit SdlSession(Parts parts = Parts::All);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool Ok() const { return ok; }
  const std::string& Error() const { return error; }
  bool HasAudio() const { return audio; }
  // Opens the sound device (at once with Parts::All, else when asked; once): whether there is
  // sound.
  bool OpenAudio();

 private:
  bool ok = false;
  bool ttf = false;
  bool audio = false;
  bool audioTried = false;
  std::string error;
};

}  // namespace engine::sdl
