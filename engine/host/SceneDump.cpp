/*
 * Turns the collected interface elements into indented lines of text. Each element on the screen
 * gathers its tags first, and one without tags gets no line, so plain containers are left out.
 */
#include "engine/host/SceneDump.h"

#include "engine/core/World.h"
#include "engine/host/CommandLine.h"
#include "engine/media/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Fully transparent things are not seen, whatever else they are.
bool Seen(const UiElement& e, Color color) { return e.alpha > 0 && color.a > 0; }

}  // namespace

std::string DumpVisibleScene(World& world) {
  std::string out;
  for (const UiElement& e : CollectUiElements(world)) {
    if (!e.onScreen) continue;
    std::string shows;
    // Buttons and input fields are tagged without asking Seen, so a fully transparent touch area
    // is still listed.
    if (e.button) shows += e.button->IsPressable() ? " [button]" : " [button off]";
    if (e.inputField) shows += e.inputField->IsFocused() ? " [input focused]" : " [input]";
    if (e.text && !e.text->GetText().empty() && Seen(e, e.text->DrawColor()))
      shows += " [text " + Quote(e.text->GetText()) + "]";
    if (e.image && e.image->GetSprite() && Seen(e, e.image->DrawColor()))
      shows += " [picture " + e.image->GetSprite()->Name() + "]";
    if (e.spriteMesh && e.spriteMesh->GetPicture() && Seen(e, e.spriteMesh->GetColor()))
      shows += " [picture " + e.spriteMesh->GetPicture()->Name() + "]";
    if (shows.empty()) continue;
    // Depth 2 gives four blanks. The depth counts ancestors that got no line of their own, so
    // indentation can jump by more than one level.
    out += std::string(2 * static_cast<size_t>(e.depth), ' ') + e.object->Path() + shows + "\n";
  }
  return out;
}

}  // namespace engine
