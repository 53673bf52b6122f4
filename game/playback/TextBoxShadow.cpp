/*
 * Keeps a second text widget equal to the one in the text box. Start finds the place where the box
 * parks on this actor, and LateUpdate copies text and alignment from there.
 */
#include "game/playback/TextBoxShadow.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void TextBoxShadow::Start() {
  if (auto* text = GetComponent<engine::Text>()) myText = text->GetRef<engine::Text>();
  // The shadow sits six levels below the actor object that holds the text box.
  engine::GameObject* actor = &GetGameObject();
  // Stops early when the parents run out; the holder is then null and gets the warning below.
  for (int level = 0; level < 6 && actor; ++level) actor = actor->Parent();
  engine::GameObject* holder = actor ? actor->Find("HolderTexBox/PositionTexBox") : nullptr;
  if (holder)
    positionText = holder->GetRef();
  else
    engine::Log::Warning("TextBoxShadow: no HolderTexBox/PositionTexBox six levels above " +
                         GetGameObject().Path());
}

void TextBoxShadow::LateUpdate() {
  engine::GameObject* holder = positionText.Get();
  engine::Text* mine = myText.Get();
  // An empty holder means the box is elsewhere, and the last copied words stay.
  if (!holder || !mine || holder->ChildCount() == 0) return;
  engine::GameObject* source = holder->Find("TexBox/Text");
  engine::Text* text = source ? source->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  if (mine->GetText() != text->GetText()) mine->SetText(text->GetText());
  if (mine->GetAlignment() != text->GetAlignment()) mine->SetAlignment(text->GetAlignment());
}

}  // namespace game
