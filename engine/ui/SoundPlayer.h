#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class SoundClip;

// A sound on an object: a clip, looping, volume. It makes no sound itself; it keeps the state
// that the desktop backend plays from (and a headless run reads): whether it is playing, how far
// into the clip, and a play count that moves on every start from the beginning. Playing ends by
// itself after the clip's length unless it loops. Only an enabled player on a shown object
// plays; disabling it stops it, and enabling one that plays on wake starts it again.
class SoundPlayer : public Component {
 public:
  const std::shared_ptr<const SoundClip>& Clip() const { return clip; }
  // The resource path the clip came from; empty for none.
  const std::string& ClipPath() const { return clipPath; }
  // Loads a clip by resource path; a path with no sound leaves the player without a clip.
  // Changing the clip stops the player.
  void SetClip(const std::string& resourcePath);
  void SetClip(std::shared_ptr<const SoundClip> sound, std::string resourcePath = "");
  bool Loop() const { return loop; }
  void SetLoop(bool on);
  float Volume() const { return volume; }
  void SetVolume(float v);  // 0..1
  bool PlayOnWake() const { return playOnWake; }
  void SetPlayOnWake(bool on) { playOnWake = on; }

  // From the start. Nothing happens without a clip or while the player is disabled or hidden.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing; }
  // Seconds into the clip.
  double Time() const { return time; }
  double ClipLength() const;
  unsigned PlayCount() const { return playCount; }

  void Configure(const Node& node) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::shared_ptr<const SoundClip> clip;
  std::string clipPath;
  bool loadOnWake = false;
  bool loop = false;
  float volume = 1;
  bool playOnWake = false;
  bool playing = false;
  double time = 0;
  unsigned playCount = 0;
};

}  // namespace engine
