/*
 * Runs a particle effect from LateUpdate, which passes the frame's time to Simulate. Each step
 * ages and moves the living particles, removes the expired ones, then emits new ones and advances
 * the clock. Play only prepares the state, so the first particles appear in the next Simulate.
 * Random numbers are drawn in Emit alone, and stepping with the same settings, seed and time steps
 * repeats the effect.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void ParticleSystem::Play() {
  if (playing) return;
  playing = true;
  clock = 0;
  owed = 0;
  // Xorshift never leaves zero, so a seed of 0 is replaced by 1.
  random = seed ? seed : 1;
  burstDue = true;
  GetWorld().MarkChanged();
}

void ParticleSystem::Stop() {
  if (!playing) return;
  playing = false;
  burstDue = false;
  GetWorld().MarkChanged();
}

void ParticleSystem::Clear() {
  if (particles.empty()) return;
  particles.clear();
  GetWorld().MarkChanged();
}

void ParticleSystem::SetEmissionEnabled(bool on) {
  if (on == emission) return;
  emission = on;
  // Drops the fraction owed, so switching emission doesn't carry an old remainder over.
  owed = 0;
  GetWorld().MarkChanged();
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
  return GetTransform().TransformPoint(p.position);
}

float ParticleSystem::Random01() {
  // xorshift32: small, fast and the same everywhere.
  random ^= random << 13;
  random ^= random >> 17;
  random ^= random << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
  // below 1.
  return static_cast<float>(random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are dropped, not owed for later.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    Particle p;
    // Angle 90 and spread 30 give directions from 75 up to 105 degrees. The order of the three
    // draws per particle is part of what a seed produces; changing it changes the effect.
    float direction = (angle + (Random01() - 0.5f) * spread) * std::numbers::pi_v<float> / 180;
    // The square root spreads births evenly over the disc: with radius 10, a draw of 0.25 gives 5,
    // and a quarter of the area lies within that.
    float r = radius * std::sqrt(Random01());
    float where = Random01() * 2 * std::numbers::pi_v<float>;
    p.position = {r * std::cos(where), r * std::sin(where)};
    p.velocity = {speed * std::cos(direction), speed * std::sin(direction)};
    p.lifetime = lifetime;
    p.color = startColor;
    p.size = startSize;
    particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!playing && particles.empty()) return;
  // Age and move what is out there first; newborn particles start where they were born.
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    // A lifetime of zero or less counts as finished, which also avoids dividing by zero.
    float t = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
    p.color = Lerp(startColor, endColor, t);
    p.size = Lerp(startSize, endSize, t);
  }
  // Done before emission, so expired particles make room under maxParticles.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing) {
    if (burstDue) {
      burstDue = false;
      if (emission) Emit(burst);
    }
    if (emission) {
      owed += rate * dt;
      // At rate 10 and steps of 0.25 s, 2.5 are owed: 2 go out and 0.5 stays, so the next step
      // sends 3.
      int whole = static_cast<int>(owed);
      owed -= static_cast<float>(whole);
      Emit(whole);
    }
    clock += dt;
    if (clock >= duration) {
      if (looping) {
        // Keeps the overshoot: 5.25 with duration 5 goes on from 0.25. The burst isn't made due
        // again, so it comes once per Play and not once per loop.
        clock = duration > 0 ? std::fmod(clock, duration) : 0;
      } else {
        // Living particles are still simulated after this, until the list is empty.
        playing = false;
      }
    }
  }
  GetWorld().MarkChanged();
}

void ParticleSystem::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "ParticleSystem");
  read.Read("emission", emission);
  read.Read("playOnWake", playOnWake);
  read.Read("looping", looping);
  read.Read("duration", duration);
  read.Read("rate", rate);
  read.Read("burst", burst);
  read.Read("maxParticles", maxParticles);
  read.Read("lifetime", lifetime);
  read.Read("speed", speed);
  read.Read("angle", angle);
  read.Read("spread", spread);
  read.Read("radius", radius);
  read.Read("gravity", gravity);
  read.Read("startColor", startColor);
  read.Read("endColor", endColor);
  read.Read("startSize", startSize);
  read.Read("endSize", endSize);
  int s = static_cast<int>(seed);
  read.Read("seed", s);
  seed = static_cast<std::uint32_t>(s);
  read.Read("sprite", spritePath);
  rate = std::max(rate, 0.0f);
  burst = std::max(burst, 0);
  maxParticles = std::max(maxParticles, 0);
  read.ReadEnabled(*this);
  read.WarnUnknown();
}

void ParticleSystem::Awake() {
  playing = false;
  particles.clear();
  if (!spritePath.empty() && !sprite) {
    if (Resources* r = GetWorld().GetResources()) sprite = r->LoadPicture(spritePath);
    if (!sprite) Log::Warning(Describe() + ": no picture " + spritePath);
  }
}

void ParticleSystem::LateUpdate() { Simulate(GetWorld().DeltaTime()); }

void ParticleSystem::OnEnable() {
  if (playOnWake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

}  // namespace engine
