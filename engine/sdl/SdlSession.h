#pragma once

#include <string>

namespace engine::sdl {

// SDL with its text and sound libraries, started for as long as this lives. Video is needed;
// sound is not: without an audio device the game runs silent (with a warning).
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool Ok() const { return ok; }
  const std::string& Error() const { return error; }
  bool HasAudio() const { return audio; }

 private:
  bool ok = false;
  bool ttf = false;
  bool audio = false;
  std::string error;
};

}  // namespace engine::sdl
