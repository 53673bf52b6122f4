#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {
class SoundClip;
}

namespace engine::sdl {

// What one sound player wants to be heard right now.
struct Voice {
  const void* owner = nullptr;  // the sound player
  std::shared_ptr<const SoundClip> clip;
  bool playing = false;  // playing, and its player enabled
  bool loop = false;
  float volume = 1;        // 0..1
  unsigned playCount = 0;  // moves on every Play from the start
};

// Makes sound players heard through SDL2_mixer: each playing player gets a channel of its
// own. A clip is decoded on its first play; one that cannot be decoded is an error log line
// (once) and silence. A compressed clip (music) is decoded on a thread of its own, as that
// takes a frame or more: its player is heard from the first Sync after the decoding ended.
// Without an audio device everything is silence.
class SoundOutput {
 public:
  explicit SoundOutput(bool deviceOpen);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Starts, restarts, stops and sets the volume of channels to match the voices; voices of
  // players that are gone stop.
  void Sync(const std::vector<Voice>& voices);
  void SetPaused(bool paused);
  void StopAll();

  bool IsSounding(const void* owner) const;
  int SoundingCount() const;
  // The mixer channel a player sounds on, or -1.
  int ChannelOf(const void* owner) const;
  // A clip is being decoded away from the frame.
  bool Decoding() const;

 private:
  struct Playing {
    int channel = -1;
    unsigned playCount = 0;
    const SoundClip* clip = nullptr;
    bool loop = false;
    bool waiting = false;  // for its clip's decoding, to start then
  };
  struct DecodeResult {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // SDL's errors are its thread's: taken where the decoding ran
  };
  struct Decoded {
    std::weak_ptr<const SoundClip> clip;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    std::future<DecodeResult> decoding;  // valid while the clip is decoded away from the frame
    std::string name;                    // for the error line of a decoding that failed
    SDL_Thread* thread = nullptr;        // the decoding's, waited for once it has ended
  };
  // The clip's chunk, decoded now or started decoding; null while decoding or when it failed.
  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip);
  static DecodeResult Decode(const SoundClip& clip);
  // Takes the result of a decoding that has ended (or, waiting, of any); true when the clip
  // is ready, decoded or failed.
  static bool Settle(Decoded& d, bool wait);
  static void Take(Decoded& d, const DecodeResult& result);
  static void Free(Decoded& d);
  static void Join(Decoded& d);
  struct DecodeJob;
  static int RunDecodeJob(void* data);
  static void DecodeAway(Decoded& d, const std::shared_ptr<const SoundClip>& clip);
  bool IsDecoding(const SoundClip* clip) const;
  void Stop(Playing& p);
  int Start(Mix_Chunk* chunk, bool loop);

  bool device;
  std::unordered_map<const void*, Playing> playing;
  std::unordered_map<const SoundClip*, Decoded> decoded;
};

}  // namespace engine::sdl
