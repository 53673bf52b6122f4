/*
 * Makes Animator known to a registry under its class name and gives it operations that can be
 * called by name with one Arg, each a thin wrapper over an Animator method.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", [](ClassBuilder<Animator>& c) {
    // std::get throws if the Arg holds another type, so use this only in operations declared with
    // ArgKind::String. The reference points into the Arg and lives no longer than it.
    auto text = [](const Arg& a) -> const std::string& { return std::get<std::string>(a); };
    c.Op("SetTrigger", ArgKind::String,
         [text](Animator& a, const Arg& arg) { a.SetTrigger(text(arg)); });
    c.Op("ResetTrigger", ArgKind::String,
         [text](Animator& a, const Arg& arg) { a.ResetTrigger(text(arg)); });
    // An operation carries one argument, here the parameter name, so each bool value needs its own
    // operation.
    c.Op("SetBoolTrue", ArgKind::String,
         [text](Animator& a, const Arg& arg) { a.SetBool(text(arg), true); });
    c.Op("SetBoolFalse", ArgKind::String,
         [text](Animator& a, const Arg& arg) { a.SetBool(text(arg), false); });
    c.Op("Play", ArgKind::String, [text](Animator& a, const Arg& arg) { a.Play(text(arg)); });
    c.Op("Rebind", &Animator::Rebind);
    c.Op("Enable", ArgKind::None, [](Animator& a, const Arg&) { a.SetEnabled(true); });
    c.Op("Disable", ArgKind::None, [](Animator& a, const Arg&) { a.SetEnabled(false); });
  });
}

}  // namespace engine
