/*
 * Binds the text box's methods to the operation names by which buttons and animation events reach
 * them, so a renamed string breaks its callers without a compile error.
 */
#include "game/playback/TextBoxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextBoxShadow.h"

namespace game {

void RegisterTextBoxComponents(engine::ComponentRegistry& registry) {
  registry.Register<TextBox>("TextBox", [](engine::ClassBuilder<TextBox>& c) {
    c.Op("SetText", &TextBox::SetText);
    c.Op("AnimScaleFinish", &TextBox::AnimScaleFinish);
    c.Op("SetPosition", &TextBox::SetPosition);
    c.Op("EndOfLine", &TextBox::EndOfLine);
    c.Op("Next", &TextBox::Next);
    c.Op("ShowTextStarted", &TextBox::ShowTextStarted);
    c.Op("ShowTextEnded", &TextBox::ShowTextEnded);
  });
  // Needs no operations, since its Start and LateUpdate do all its work.
  registry.Register<TextBoxShadow>("TextBoxShadow");
}

}  // namespace game
