/*
 * Hands the world's registry a builder that binds three Probe methods to operation names.
 */
#include "tests/support/Probe.h"

namespace testing_support {

void RegisterProbe(engine::World& world) {
  world.Registry().Register<Probe>("Probe", [](engine::ClassBuilder<Probe>& c) {
    c.Op("Ping", &Probe::Ping).Op("Count", &Probe::Count).Op("Say", &Probe::Say);
  });
}

}  // namespace testing_support
