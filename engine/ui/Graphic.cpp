/*
 * The colour and the tint stay separate fields and are multiplied afresh on each DrawColor call,
 * so a tint can be replaced without losing the colour; setting an equal value doesn't mark the
 * world changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Graphic::SetColor(Color c) {
  if (c == color) return;
  color = c;
  GetWorld().MarkChanged();
}

void Graphic::SetTint(Color c) {
  if (c == tint) return;
  tint = c;
  GetWorld().MarkChanged();
}

Color Graphic::DrawColor() const { return color * tint; }

void Graphic::ConfigureGraphic(const SettingsReader& read) {
  read.Read("color", color);
  read.Read("raycastTarget", raycastTarget);
  read.ReadEnabled(*this);
}

}  // namespace engine
