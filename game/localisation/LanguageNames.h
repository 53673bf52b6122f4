#pragma once

#include <array>
#include <string_view>

namespace game {

// Each language code's language in its own words, for what reads a language button without
// seeing its picture (the text mode). Names are in logical order.
struct LanguageName {
  std::string_view code;
  std::string_view name;
};

inline constexpr std::array<LanguageName, 18> kLanguageNames{{
    {"_usa", "English"},
    {"_eng", "English (UK)"},
    {"_srb", "Srpski"},
    {"_ru", "Русский"},
    {"_fr", "Français"},
    {"_de", "Deutsch"},
    {"_es", "Español"},
    {"_pt", "Português"},
    {"_ita", "Italiano"},
    {"_tr", "Türkçe"},
    {"_pl", "Polski"},
    {"_el", "Ελληνικά"},
    {"_hols", "Nederlands"},
    {"_br", "Português (Brasil)"},
    {"_ar", "العربية"},
    {"_ir", "فارسی"},
    {"_id", "Bahasa Indonesia"},
    {"_ko", "한국어"},
}};

// Empty for a code the table does not have.
constexpr std::string_view LanguageNameOf(std::string_view code) {
  for (const LanguageName& language : kLanguageNames)
    if (language.code == code) return language.name;
  return {};
}

}  // namespace game
