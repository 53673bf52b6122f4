/*
 * Answers alpha, interactable and touch questions by climbing from an object to the root on every
 * call. Nothing is cached, so a change in a group or a move in the tree counts from the next
 * query. Disabled groups are skipped.
 */
#include "engine/ui/InputGroup.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void InputGroup::SetAlpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (a == alpha) return;
  alpha = a;
  GetWorld().MarkChanged();
}

void InputGroup::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  GetWorld().MarkChanged();
}

void InputGroup::SetBlocksTouches(bool on) {
  if (on == blocksTouches) return;
  blocksTouches = on;
  GetWorld().MarkChanged();
}

// Nested groups of 0.5 and 0.5 give 0.25; with no group the result is 1.
float InputGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (InputGroup* g : o->GetComponents<InputGroup>())
      if (g->Enabled()) a *= g->alpha;
  return a;
}

// One enabled group that says no settles it; a group further down can't switch its part back on.
bool InputGroup::InteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (InputGroup* g : o->GetComponents<InputGroup>())
      if (g->Enabled() && !g->interactable) return false;
  return true;
}

bool InputGroup::BlocksTouchesAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (InputGroup* g : o->GetComponents<InputGroup>())
      if (g->Enabled() && !g->blocksTouches) return false;
  return true;
}

void InputGroup::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "InputGroup");
  read.Read("alpha", alpha);
  // Clamped here as well, because reading writes the field directly and bypasses SetAlpha.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  read.Read("interactable", interactable);
  read.Read("blocksTouches", blocksTouches);
  read.WarnUnknown();
}

}  // namespace engine
