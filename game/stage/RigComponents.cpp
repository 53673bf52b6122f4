/*
 * Makes the actor rig reachable by text: it registers the component under the class name that the
 * stage looks up, and ties each operation name to a method. Most names bind straight to the
 * method, while two go through small adapters that unpack the argument first.
 */
#include "game/stage/RigComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/stage/ActorControl.h"

namespace game {

void RegisterRigComponents(engine::ComponentRegistry& registry) {
  using engine::Arg;
  using engine::ArgKind;
  registry.Register<ActorControl>("ActorControl", [](engine::ClassBuilder<ActorControl>& c) {
    c.Op("ChangeEmotion", ArgKind::Int, [](ActorControl& rig, const Arg& a) {
      rig.ChangeEmotion(static_cast<ActorEmotion>(std::get<int>(a)));
    });
    c.Op("Talk", &ActorControl::Talk);
    c.Op("SetClothes", &ActorControl::SetClothes);
    c.Op("SetHair", &ActorControl::SetHair);
    c.Op("ResetLocalPosition", &ActorControl::ResetLocalPosition);
    c.Op("HandInPocket", &ActorControl::HandInPocket);
    c.Op("SetTriggerAfter", &ActorControl::SetTriggerAfter);
    c.Op("SetTestActor", &ActorControl::SetTestActor);
    // RemoveTestActor is static and acts on the rig passed in, so the receiving rig is ignored. An
    // empty reference or an object without a rig does nothing.
    c.Op("RemoveTestActor", ArgKind::Object, [](ActorControl&, const Arg& a) {
      engine::GameObject* rig = std::get<engine::Ref<engine::GameObject>>(a).Get();
      if (ActorControl* control = rig ? rig->GetComponent<ActorControl>() : nullptr)
        ActorControl::RemoveTestActor(*control);
    });
    c.Op("SetTestHair", &ActorControl::SetTestHair);
    c.Op("SetTestEmo", &ActorControl::SetTestEmo);
    c.Op("SetTestClothes", &ActorControl::SetTestClothes);
    c.Op("TestTalk", &ActorControl::TestTalk);
    c.Op("RefreshTalk", &ActorControl::RefreshTalk);
  });
}

}  // namespace game
