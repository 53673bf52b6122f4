/*
 * Tracks the playing state of one clip. Update advances the time by the world's frame step and
 * wraps or stops at the clip's end, while enabling and disabling the component drive Play and
 * Stop. A path read by Configure waits in clipPath until Awake loads it.
 */
#include "engine/ui/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/SoundClip.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void SoundPlayer::SetClip(const std::string& resourcePath) {
  Resources* resources = GetWorld().GetResources();
  std::shared_ptr<const SoundClip> sound;
  if (resources && !resourcePath.empty()) sound = resources->LoadSound(resourcePath);
  SetClip(std::move(sound), resourcePath);
}

void SoundPlayer::SetClip(std::shared_ptr<const SoundClip> sound, std::string resourcePath) {
  // A failed load must not leave behind the name of a sound the player does not have.
  if (!sound) resourcePath.clear();
  if (sound == clip && resourcePath == clipPath) return;
  // The time counts into the old clip, so playing ends before the clip is swapped.
  Stop();
  clip = std::move(sound);
  clipPath = std::move(resourcePath);
  GetWorld().MarkChanged();
}

void SoundPlayer::SetLoop(bool on) {
  if (on == loop) return;
  loop = on;
  GetWorld().MarkChanged();
}

void SoundPlayer::SetVolume(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == volume) return;
  volume = v;
  GetWorld().MarkChanged();
}

double SoundPlayer::ClipLength() const { return clip ? clip->Length() : 0.0; }

void SoundPlayer::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  playing = true;
  time = 0;
  // Playing again while already playing leaves the flag true, so the count is what reveals the
  // restart.
  ++playCount;
  GetWorld().MarkChanged();
}

void SoundPlayer::Stop() {
  if (!playing) return;
  playing = false;
  time = 0;
  GetWorld().MarkChanged();
}

void SoundPlayer::Update() {
  if (!playing) return;
  time += GetWorld().DeltaTime();
  double length = ClipLength();
  if (time < length) return;
  if (loop) {
    // Keeps the overshoot for an even loop: 2.1 seconds into a 2 second clip becomes 0.1. A clip
    // of zero length would make fmod return NaN.
    time = length > 0 ? std::fmod(time, length) : 0;
  } else {
    Stop();
  }
}

void SoundPlayer::OnEnable() {
  if (playOnWake) Play();
}

void SoundPlayer::OnDisable() { Stop(); }

void SoundPlayer::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "SoundPlayer");
  read.Read("clip", clipPath);
  read.Read("loop", loop);
  read.Read("volume", volume);
  volume = std::clamp(volume, 0.0f, 1.0f);
  read.Read("playOnWake", playOnWake);
  loadOnWake = !clipPath.empty();
  read.ReadEnabled(*this);
  read.WarnUnknown();
}

void SoundPlayer::Awake() {
  if (!loadOnWake) return;
  // Loads once only, so waking again does not replace a clip set since.
  loadOnWake = false;
  std::string path = std::move(clipPath);
  // A moved-from string has unspecified contents, so it is emptied before SetClip compares against
  // it.
  clipPath.clear();
  SetClip(path);
  if (!clip) Log::Warning(Describe() + ": no sound " + path);
}

}  // namespace engine
