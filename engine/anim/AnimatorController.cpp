/*
 * Looks up states, parameters, layers and clips by name through one shared linear scan, so a
 * duplicated name resolves to its first entry, and an unknown name or an empty list gives -1.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

namespace {
template <class List>
int IndexByName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int Layer::FindState(std::string_view stateName) const { return IndexByName(states, stateName); }
int AnimatorController::FindParameter(std::string_view name) const {
  return IndexByName(parameters, name);
}
int AnimatorController::FindLayer(std::string_view name) const { return IndexByName(layers, name); }
int AnimatorController::FindClip(std::string_view name) const { return IndexByName(clips, name); }

}  // namespace engine
