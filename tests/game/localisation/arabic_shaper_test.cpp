#include <gtest/gtest.h>

#include <cctype>

#include "game/localisation/ArabicShaper.h"

namespace game {
namespace {

struct ShapeCase {
  const char* what;
  std::string logical;
  std::string shown;
};

// Expected texts are written as presentation-form code points in display order.
class ArabicShaperCases : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaperCases, JoinsLettersAndPutsThemInDisplayOrder) {
  EXPECT_EQ(ArabicShaper::Shape(GetParam().logical), GetParam().shown) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Shaping, ArabicShaperCases,
    ::testing::Values(
        // beh alone, as final + initial, and with a medial in between
        ShapeCase{"isolated", "ب", "\uFE8F"}, ShapeCase{"initial and final", "بب", "\uFE90\uFE91"},
        ShapeCase{"medial", "ببب", "\uFE90\uFE92\uFE91"},
        // salam: lam and alef become one ligature, the line is reversed
        ShapeCase{"lam-alef ligature", "سلام", "\uFEE1\uFEFC\uFEB3"},
        ShapeCase{"diacritics dropped", "مَرْحَبًا", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"western digits kept in reading order", "مرحبا 123",
                  "123 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"latin name stays readable", "مرحبا Anna", "Anna \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"farsi letters", "پچژگ", "\uFB92\uFB8B\uFB7D\uFB58"},
        // each line on its own: the first line stays first
        ShapeCase{"lines shaped one by one", "سلام\nمرحبا",
                  "\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"empty lines kept", "\nب\n", "\n\uFE8F\n"}, ShapeCase{"empty", "", ""}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ArabicShaper, OptionsKeepDiacriticsAndTurnDigitsEastern) {
  ArabicShaper::Options options;
  options.showDiacritics = true;
  options.easternDigits = true;
  std::string shown = ArabicShaper::Shape("بَ 12", options);
  EXPECT_NE(shown.find("\u064E"), std::string::npos) << "fatha kept";
  EXPECT_EQ(shown.find('1'), std::string::npos);
  EXPECT_NE(shown.find("\u0661\u0662"), std::string::npos);
}

TEST(ArabicShaper, RightToLeftLanguagesAreArabicAndFarsiOnly) {
  EXPECT_TRUE(ArabicShaper::IsRightToLeftLanguage("_ar"));
  EXPECT_TRUE(ArabicShaper::IsRightToLeftLanguage("_ir"));
  for (const char* code : {"_usa", "_eng", "_a", "", "_arr"})
    EXPECT_FALSE(ArabicShaper::IsRightToLeftLanguage(code)) << code;
}

}  // namespace
}  // namespace game
