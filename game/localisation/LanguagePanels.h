#pragma once

#include "engine/base/Ref.h"
#include "game/localisation/LanguageBase.h"

namespace engine {
class Text;
}

namespace game {

// The language-aware panels of the game's screens. Each has one field per text widget, set
// with the scene by path under the field's name.

// The first start's language screen.
class Language_StartLanguage : public LanguageBase {
 public:
  engine::Ref<engine::Text> chooseLanguage;
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override { return {"chooseLanguage"}; }
};

// The screen where the player writes their name.
class Language_InsertName : public LanguageBase {
 public:
  engine::Ref<engine::Text> insertName;
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override { return {"insertName"}; }
};

// The options screen. The sound label says whether sound is on at the moment of the change of
// language; switching the sound does not write it.
class Language_Options : public LanguageBase {
 public:
  engine::Ref<engine::Text> languages;
  engine::Ref<engine::Text> rate;
  engine::Ref<engine::Text> setName;
  engine::Ref<engine::Text> sound;
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override {
    return {"languages", "rate", "setName", "sound"};
  }
};

// The end-of-chapter menu.
class Language_EndMenu : public LanguageBase {
 public:
  engine::Ref<engine::Text> end;
  engine::Ref<engine::Text> moreGames;
  engine::Ref<engine::Text> watchVideo;
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override {
    return {"end", "moreGames", "watchVideo"};
  }
};

// The share pop-up: its button keeps its text and only takes the language's font.
class Language_PopUpShare : public LanguageBase {
 public:
  engine::Ref<engine::Text> btnShare;
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override { return {"btnShare"}; }
};

// Pop-ups whose texts are written when they are shown: nothing to relabel.
class Language_PopUpAlert : public LanguageBase {
 public:
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override { return {}; }
};

class Language_PopUpTemplate : public LanguageBase {
 public:
  void OnLanguageChange() override;

 protected:
  void SetList() override;
  std::vector<std::string_view> WidgetSettings() const override { return {}; }
};

}  // namespace game
