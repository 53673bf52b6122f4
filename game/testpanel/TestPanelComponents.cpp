/*
 * Makes the test panel's component and its operations available by name, so that scene buttons can
 * be bound to them.
 */
#include "game/testpanel/TestPanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/testpanel/HelpTest.h"

namespace game {

void RegisterTestPanelComponents(engine::ComponentRegistry& registry) {
  using T = HelpTest;
  registry.Register<T>("HelpTest", [](engine::ClassBuilder<T>& c) {
    // Static operations are wrapped in lambdas that ignore both the component and the argument;
    // member functions are passed directly and take their argument from the binding.
    c.Op("CheckTestOnBtn", engine::ArgKind::None,
         [](T&, const engine::Arg&) { T::CheckTestOnBtn(); })
        .Op("SetChapNum", &T::SetChapNum)
        .Op("SetNextSceneParam", &T::SetNextSceneParam)
        .Op("SetNextStoryItemIndex", &T::SetNextStoryItemIndex)
        .Op("SetNextSceneIndex", &T::SetNextSceneIndex)
        .Op("ResetSettingsStore", engine::ArgKind::None,
            [](T&, const engine::Arg&) { T::ResetSettingsStore(); })
        .Op("SaveScreenShoot", engine::ArgKind::None,
            [](T&, const engine::Arg&) { T::SaveScreenShoot(); });
  });
}

}  // namespace game
