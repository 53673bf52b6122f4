/*
 * Runs ParticleSystem through simulated time and checks how many particles live, how they look and
 * where they are. Settings are given as text attributes, as a scene would give them, and Seconds
 * steps the world by frames. The tests keep three things apart: whether the system plays, whether
 * it emits, and whether particles are still alive. Counts follow from rate, burst, cap and
 * lifetime, so the times used are chosen against those settings.
 */
#include <gtest/gtest.h>

#include "engine/ui/ParticleSystem.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

Node Settings(std::vector<std::pair<std::string, std::string>> attributes) {
  Node n;
  n.tag = "component";
  n.attributes = std::move(attributes);
  return n;
}

struct ParticleSystemTest : ::testing::Test {
  testing_support::UiWorld ui;

  ParticleSystem* Make(std::vector<std::pair<std::string, std::string>> attributes,
                       const char* name = "Particle") {
    // Creating and configuring happen inside one batch, so settings such as playOnWake are in
    // place by the time the batch closes.
    ui.world.BeginBatch();
    GameObject* o = ui.world.CreateObject(name, ui.canvas);
    // The component is made by its registered name and comes back as a base pointer; the cast is
    // unchecked, so name and type must match.
    auto* ps = static_cast<ParticleSystem*>(o->AddComponent("ParticleSystem"));
    ps->Configure(Settings(std::move(attributes)));
    ui.world.EndBatch();
    return ps;
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product
  // that lands just below a whole number does not lose one: 2.1 seconds are 126 frames.
  void Seconds(double s) { ui.Frame(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ParticleSystemTest, EmissionOnAndOff) {
  ParticleSystem* ps = Make({{"rate", "10"}, {"lifetime", "3"}, {"playOnWake", "false"}});
  Seconds(1);
  EXPECT_TRUE(ps->Particles().empty()) << "not playing";

  ps->SetEmissionEnabled(true);
  ps->Play();
  Seconds(1);
  EXPECT_EQ(ps->Particles().size(), 10u);

  ps->SetEmissionEnabled(false);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting());
  Seconds(1);
  EXPECT_EQ(ps->Particles().size(), 10u) << "no new ones, the old ones live on";
  // That makes 3.1 seconds since emission was switched off, longer than the lifetime of 3, so even
  // the youngest particle is gone.
  Seconds(2.1);
  EXPECT_TRUE(ps->Particles().empty()) << "and die after their lifetime";

  ps->SetEmissionEnabled(true);
  Seconds(0.5);
  EXPECT_EQ(ps->Particles().size(), 5u);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  // Stop ends emission but leaves the living particles, so the system counts as alive until they
  // die or Clear removes them. After one more second the oldest is 1.5 seconds old, well within
  // its lifetime of 3.
  EXPECT_TRUE(ps->IsAlive());
  Seconds(1);
  EXPECT_EQ(ps->Particles().size(), 5u);
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopAndPlayAgainRestartsTheBurstAndTheSequence) {
  // With rate 0 the burst is the sole source of particles, and a lifetime of 10 keeps the eight
  // alive for the whole test.
  auto settings = std::vector<std::pair<std::string, std::string>>{
      {"rate", "0"},   {"burst", "8"}, {"spread", "180"},
      {"speed", "50"}, {"seed", "7"},  {"lifetime", "10"}};
  ParticleSystem* a = Make(settings, "A");
  ParticleSystem* b = Make(settings, "B");
  ui.Frame();
  ASSERT_EQ(a->Particles().size(), 8u) << "the burst comes out when it starts playing";
  Seconds(0.5);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position)
        << "same settings, same particles";
    EXPECT_NEAR(std::hypot(a->Particles()[i].velocity.x, a->Particles()[i].velocity.y), 50, 1e-3);
    // The spread is the full angle, so directions reach 90 degrees to either side of up and never
    // point down; the tolerance is for rounding.
    EXPECT_GE(a->Particles()[i].velocity.y, -1e-3) << "a cone of 180 degrees around up";
  }
  Vec2 first = a->Particles()[0].position;

  a->Play();
  ui.Frame();
  EXPECT_EQ(a->Particles().size(), 8u) << "playing while playing changes nothing";
  a->Stop();
  // The old eight would otherwise still be alive beside the new burst.
  a->Clear();
  a->Play();
  ui.Frame();
  // One frame plus half a second, the same as before the first position was taken, so both
  // particles are compared at the same age.
  Seconds(0.5);
  ASSERT_EQ(a->Particles().size(), 8u);
  EXPECT_EQ(a->Particles()[0].position, first) << "a restart replays the same effect";
}

TEST_F(ParticleSystemTest, CapDurationColourAndPlace) {
  ParticleSystem* ps = Make({{"rate", "100"},
                             {"maxParticles", "20"},
                             {"lifetime", "2"},
                             {"looping", "false"},
                             {"duration", "1"},
                             {"startColor", "1 0 0 1"},
                             {"endColor", "0 0 1 0"},
                             {"speed", "0"}});
  ps->GetTransform().SetPosition({500, 700, 0});
  Seconds(0.5);
  // Half a second at 100 a second would give 50, and with a lifetime of 2 none has died yet to
  // make room.
  EXPECT_EQ(ps->Particles().size(), 20u) << "never more than the cap";
  Seconds(0.6);
  EXPECT_FALSE(ps->IsPlaying()) << "a system that does not loop ends after its duration";
  const auto& p = ps->Particles().front();
  // Red and alpha both fade from 1 to 0 over the lifetime of 2 seconds: at age 1 they are at 0.5.
  EXPECT_NEAR(p.color.r, 1 - p.age / 2, 1e-3);
  EXPECT_NEAR(p.color.a, 1 - p.age / 2, 1e-3);
  // With speed 0 a particle stays where it was emitted, so its world position is that of the
  // object.
  Vec2 w = ps->WorldPosition(p);
  EXPECT_NEAR(w.x, 500, 1e-3);
  EXPECT_NEAR(w.y, 700, 1e-3);

  ps->GetGameObject().SetActive(false);
  EXPECT_FALSE(ps->IsAlive()) << "hidden, the effect is gone";
}

}  // namespace
}  // namespace engine
