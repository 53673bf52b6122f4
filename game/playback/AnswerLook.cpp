/*
 * Turns an answer's stored strings into what its button shows, through free functions that keep no
 * state between calls. For the question panel the picture name goes through SplitThumbName, its
 * colour word through TintOf, and both results reach ShowThumbnail. The hair and clothes panel
 * passes its name whole and takes the tint from HairClothesTint. Captions go through Label before
 * SetLabel writes them.
 */
#include "game/playback/AnswerLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/state/GlobalVariables.h"

namespace game::answer_look {
namespace {

constexpr engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

engine::Color TintOf(std::string_view colourWord) {
  struct Tint {
    std::string_view word;
    engine::Color color;
  };
  static constexpr Tint kTints[] = {
      {"Red", Rgb(199, 41, 41)},    {"Blue", Rgb(56, 146, 190)},   {"Black", Rgb(0, 0, 0)},
      {"Pink", Rgb(233, 154, 214)}, {"Yellow", Rgb(255, 230, 34)}, {"Blood", Rgb(86, 0, 0)},
  };
  for (const Tint& tint : kTints)
    if (tint.word == colourWord) return tint.color;
  return {1, 1, 1, 1};
}

engine::Color HairClothesTint(std::string_view thumbnailName) {
  return thumbnailName == "Clothes" ? engine::Color{1, 1, 1, 1} : Rgb(31, 101, 164);
}

// "Color_" may stand anywhere, but the cut is at the first underscore: "DressColor_Red" gives
// "DressColor" and "Red", while "Hair_Color_Red" gives "Hair" and "Color_Red", which TintOf
// answers with white.
ThumbName SplitThumbName(const std::string& tex) {
  ThumbName name{tex, "", false};
  if (tex.find("Color_") == std::string::npos) return name;
  size_t cut = tex.find('_');
  name.picture = tex.substr(0, cut);
  name.colourWord = tex.substr(cut + 1);
  name.hasColour = true;
  return name;
}

std::string Label(std::string text) {
  if (!ArabicShaper::IsRightToLeftLanguage(LanguageManager::chosenLanguage())) return text;
  GlobalVariables::SetTackaForArabian(text);
  return ArabicShaper::Shape(text, ArabicShaper::Options{false, false});
}

void ShowThumbnail(engine::GameObject& button,
                   const std::vector<std::shared_ptr<const engine::Picture>>& pictures,
                   const std::string& name, engine::Color tint) {
  auto picture = GlobalVariables::GetSpriteFromSpriteArray(pictures, "Thumb_" + name);
  if (picture == nullptr) picture = GlobalVariables::GetSpriteFromSpriteArray(pictures, name);
  engine::GameObject* frame = button.Find("Thumb");
  engine::GameObject* imageObject = button.Find("Thumb/Image");
  engine::Image* image = imageObject ? imageObject->GetComponent<engine::Image>() : nullptr;
  // The frame is switched before the image is checked, so a button lacking the image still hides
  // its frame when no picture was found.
  if (frame != nullptr) frame->SetActive(picture != nullptr);
  if (image == nullptr) return;
  image->SetSprite(picture);
  if (picture != nullptr) image->SetColor(tint);
}

void SetLabel(engine::GameObject& button, const std::string& path, const std::string& text) {
  engine::GameObject* label = button.Find(path);
  if (engine::Text* widget = label ? label->GetComponent<engine::Text>() : nullptr)
    widget->SetText(text);
}

}  // namespace game::answer_look
