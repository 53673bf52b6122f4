#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Each engine area declares its own Register...Components function in its folder and adds one
// call here.
void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterUiComponents(registry);
  RegisterAnimComponents(registry);
}

}  // namespace engine
