#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Picture;

// A small particle effect with a deterministic simulation: while playing and emitting it sends
// out `rate` particles a second (plus a burst at each start) from its object's place, in a cone
// around `angle` degrees (0 right, 90 up) `spread` degrees wide, at `speed` canvas points a
// second, pulled by `gravity`; each lives `lifetime` seconds, fading from the start colour to
// the end colour and from the start size to the end size. The same settings and seed give the
// same particles on every run. Positions are in the object's own space, so the effect moves and
// turns with its object. Drawing is the desktop backend's.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec2 position;  // in the object's space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    Color color;
    float size = 0;
  };

  // Starts emitting; a system already playing carries on. A start from stopped restarts the
  // clock, the random sequence and the burst; living particles stay.
  void Play();
  // Ends emission; the particles out there live out their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return playing && emission; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing || !particles.empty(); }
  bool EmissionEnabled() const { return emission; }
  void SetEmissionEnabled(bool on);

  const std::vector<Particle>& Particles() const { return particles; }
  Vec2 WorldPosition(const Particle& p) const;
  const std::shared_ptr<const Picture>& Sprite() const { return sprite; }

  float Rate() const { return rate; }
  void SetRate(float perSecond) { rate = perSecond < 0 ? 0 : perSecond; }
  int Burst() const { return burst; }
  int MaxParticles() const { return maxParticles; }
  float Lifetime() const { return lifetime; }
  float Duration() const { return duration; }
  bool Looping() const { return looping; }

  // Advances the simulation by dt seconds (the frame does this after the updates).
  void Simulate(float dt);

  void Configure(const Node& node) override;
  void Awake() override;
  void OnEnable() override;
  // Hidden, it stops and its particles are gone.
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float Random01();
  void Emit(int count);

  // Settings.
  bool emission = true;
  bool playOnWake = true;
  bool looping = true;
  float duration = 5;
  float rate = 10;
  int burst = 0;
  int maxParticles = 200;
  float lifetime = 1;
  float speed = 100;
  float angle = 90;
  float spread = 30;
  float radius = 0;
  Vec2 gravity;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float startSize = 20;
  float endSize = 20;
  std::uint32_t seed = 1;
  std::string spritePath;
  std::shared_ptr<const Picture> sprite;

  // State.
  bool playing = false;
  bool burstDue = false;
  float clock = 0;
  float owed = 0;  // particles due but not yet sent out
  std::uint32_t random = 1;
  std::vector<Particle> particles;
};

}  // namespace engine
