/*
 * Holds a canvas's sorting settings and its mapping between canvas points and screen pixels. Awake
 * pins a root canvas to the reference rectangle, while a nested one keeps the placement it has.
 * Setters mark the world changed only when a value really differs.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void Canvas::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Canvas");
  read.Read("sortingOrder", sortingOrder);
  read.Read("overrideSorting", overrideSorting);
  read.WarnUnknown();
}

void Canvas::Awake() {
  if (IsRootCanvas()) PlaceAsRoot();
}

void Canvas::PlaceAsRoot() {
  Transform& t = GetTransform();
  t.SetRootSize(kReferenceResolution);
  t.SetPivot({0.5f, 0.5f});
  t.SetLocalRotation(0);
  t.SetLocalScale({1, 1, 1});
  t.SetRotation(0);
  // The pivot is the centre, so half the size, (540, 960), puts the lower-left corner at the
  // origin. The depth is kept.
  t.SetPosition({kReferenceResolution.x / 2, kReferenceResolution.y / 2, t.Position().z});
}

bool Canvas::IsRootCanvas() const {
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder) return;
  sortingOrder = order;
  GetWorld().MarkChanged();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting) return;
  overrideSorting = on;
  GetWorld().MarkChanged();
}

void Canvas::SetScreenSize(Vec2 pixels) {
  // The host may repeat the same size freely: the fit is recomputed only for a new one.
  if (pixels == fit.screen) return;
  fit = ScreenFit::For(pixels);
  GetWorld().MarkChanged();
}

void Canvas::SetScreenSize(World& world, Vec2 pixels) {
  for (GameObject* root : world.Roots())
    for (Canvas* c : root->GetComponentsInChildren<Canvas>(true)) c->SetScreenSize(pixels);
}

}  // namespace engine
