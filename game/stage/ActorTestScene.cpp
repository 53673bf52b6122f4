// The test scene's buttons: pick a rig, dress it, give it emotions and make it talk.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/stage/ActorControl.h"
#include "game/state/Outfits.h"

namespace game {
namespace {

// The chosen rig's actor object stands at the edge of the stage it faces: the player's figure
// on the left, the others on the right; put back, they change sides.
void PlaceActor(ActorControl& rig, bool chosen) {
  engine::GameObject* holder = rig.GetGameObject().Parent();
  engine::GameObject* actor = holder ? holder->Parent() : nullptr;
  if (!actor) return;
  const bool me = rig.GetGameObject().Name() == "Me";
  engine::Transform& t = actor->GetTransform();
  t.SetPivot(me == chosen ? engine::Vec2{0, 0} : engine::Vec2{1, 0});
  t.SetAnchoredPosition({0, 0});
}

}  // namespace

void ActorControl::SetTestActor() {
  if (ActorControl* previous = tempTestActor().Get(); previous && previous != this)
    RemoveTestActor(*previous);
  tempTestActor() = GetRef<ActorControl>();
  PlaceActor(*this, true);
  RefreshTalk();
}

void ActorControl::RemoveTestActor(ActorControl& rig) { PlaceActor(rig, false); }

void ActorControl::SetTestHair(engine::GameObject* button) {
  if (button) SetHair(button->Name());
}

void ActorControl::SetTestEmo(engine::GameObject* button) {
  ActorControl* rig = tempTestActor().Get();
  if (!rig || !button) return;
  rig->ChangeEmotion(GlobalEnum::GetEnumType<ActorEmotion>(button->Name()));
}

void ActorControl::SetTestClothes(engine::GameObject* button) {
  if (!button) return;
  // The clothes buttons are named "1" to "10".
  for (std::size_t i = 0; i < kOutfits.size(); ++i) {
    if (button->Name() == std::to_string(i + 1)) {
      SetClothes(std::string(kOutfits[i]));
      return;
    }
  }
}

// The button shows the switch: green while talking can be switched on, red while it is on.
void ActorControl::TestTalk(engine::GameObject* button) {
  engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  if (image->GetColor().g > 0) {
    isTalk = true;
    image->SetColor({1, 0, 0, 1});
  } else {
    isTalk = false;
    image->SetColor({0, 1, 0, 1});
  }
  RefreshTalk();
}

void ActorControl::RefreshTalk() {
  if (ActorControl* rig = tempTestActor().Get()) rig->Talk(isTalk);
}

}  // namespace game
