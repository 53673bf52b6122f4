#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Picture;
}  // namespace engine

namespace game {

// How the choice panels dress an answer button: its label, its thumbnail and the tint.
namespace answer_look {

// The tint a question panel's thumbnail takes for a colour word ("Red", "Pink", ...); white
// for any other word.
engine::Color TintOf(std::string_view colourWord);

// The hair and clothes panel tints outfits white and hairstyles blue.
engine::Color HairClothesTint(std::string_view thumbnailName);

// An answer's thumbnail name "Picture_Colour" splits at its first underscore into the picture
// name and the colour word; a name without "Color_" keeps its name and has no colour.
struct ThumbName {
  std::string picture;
  std::string colourWord;
  bool hasColour = false;
};
ThumbName SplitThumbName(const std::string& tex);

// The label as shown: right-to-left languages are shaped (their leading full stops moved first).
std::string Label(std::string text);

// Shows "Thumb" with the picture "Thumb_" + name (or else name) from the pictures, tinted; hides
// it and clears its picture when there is neither.
void ShowThumbnail(engine::GameObject& button,
                   const std::vector<std::shared_ptr<const engine::Picture>>& pictures,
                   const std::string& name, engine::Color tint);

// Sets the text widget at that path below the button; a missing one is skipped.
void SetLabel(engine::GameObject& button, const std::string& path, const std::string& text);

}  // namespace answer_look
}  // namespace game
