// The fonts the scenes' language managers name are cooked, and their character maps hold the
// letters of the languages they stand in for: the fallback font Arabic and Farsi (as read and
// as shaped, every letter in every joining form), Cyrillic, Greek, Polish and Turkish; the
// Korean font every Hangul syllable. Latin letters and digits too, for names and numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/FontData.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Utf8.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageFile.h"
#include "game/localisation/LanguageManager.h"
#include "tests/support/FontCharacters.h"
#include "tests/support/GameStateBinding.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FontCharacters;

const fs::path kResources = AMOURETTE_RESOURCES_DIR;

// One language manager's two font names, with a label that tells a failing test which prefab or
// scene object they came from.
struct SceneFonts {
  std::string where;
  std::string fallBackFont;
  std::string koreanFont;
};

// Walks the object tree depth first and works on the parsed entries, so no scene has to be
// started. The label passed down stays the same at each depth, so a manager on a nested object is
// reported as the scene plus its own object's name, without its parents.
void CollectManagers(const std::vector<engine::ObjectEntry>& objects, const std::string& where,
                     std::vector<SceneFonts>& out) {
  for (const engine::ObjectEntry& object : objects) {
    for (const engine::Node& component : object.components)
      if (component.Get("class") == "LanguageManager")
        out.push_back({where + " " + object.name, component.Get("fallBackFont"),
                       component.Get("koreanFont")});
    CollectManagers(object.children, where, out);
  }
}

// The language managers of the prefab scenes include and of every cooked scene.
std::vector<SceneFonts> LanguageManagers(testing_support::GameStateBinding& binding) {
  std::vector<SceneFonts> found;
  engine::ResourceScenes scenes(binding.SharedResources());
  // The prefab is instantiated and its live component read, so these names are what the component
  // holds after loading. The cooked scenes below are read as plain entries instead.
  for (engine::GameObject* top :
       scenes.InstantiatePrefab(binding.World(), "Prefabs/LanguageManager", nullptr))
    if (auto* manager = top->GetComponent<game::LanguageManager>())
      found.push_back({"Prefabs/LanguageManager", manager->fallBackFont, manager->koreanFont});
  // Directory order is unspecified, so the order of the result can differ between machines. The
  // tests don't depend on it because each entry carries its own label.
  for (const auto& file : fs::directory_iterator(kResources / "Scenes")) {
    if (file.path().extension() != ".scene") continue;
    const std::string name = file.path().stem().string();
    engine::SceneProblems problems;
    CollectManagers(scenes.Read(name, problems), "Scenes/" + name, found);
  }
  return found;
}

// A font that does not load becomes an empty byte vector rather than a null dereference. The
// caller then learns of it from the problem text of FontCharacters, which is why the tests check
// that text before asking for missing letters.
FontCharacters CharactersOf(const engine::Resources& resources, const std::string& font) {
  std::shared_ptr<const engine::FontData> data = resources.LoadFont(font);
  static const std::vector<std::uint8_t> none;
  return FontCharacters(data ? data->Bytes() : none);
}

// Turns code points back into UTF-8, both to compare the result of Missing with a literal and to
// hand it the Hangul range as text.
std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) engine::AppendUtf8(out, c);
  return out;
}

// "U+0627 U+0644": what a failure names.
std::string CodePoints(const std::u32string& text) {
  std::string out;
  // Room for the longest piece: a space, "U+", eight hex digits and the terminating zero make 12
  // bytes.
  char hex[16];
  for (char32_t c : text) {
    // The separator goes in front of each code point but the first, and %04X pads short ones, so
    // 0x41 prints as U+0041.
    std::snprintf(hex, sizeof hex, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

// The 94 printable characters from '!' to '~'. Space (0x20) and delete (0x7F) are left out.
std::string AllAscii() {
  std::string ascii;
  // The loop ends when c reaches 0x7F, the largest value a signed char holds, so the counter never
  // overflows.
  for (char c = 0x21; c < 0x7F; ++c) ascii += c;
  return ascii;
}

// Each letter alone and thrice in a row: isolated, and final, medial and initial where it joins.
std::string EveryJoiningForm(const std::string& letters) {
  std::string forms;
  // Split by code point, not by byte: an Arabic letter takes two bytes in UTF-8, and half of one
  // could not be shaped.
  for (const std::string& letter : engine::SplitCodePoints(letters))
    forms +=
        game::ArabicShaper::Shape(letter) + game::ArabicShaper::Shape(letter + letter + letter);
  return forms;
}

// A language file's texts as read and as shaped.
std::string LanguageFileTexts(const engine::Resources& resources, const std::string& code) {
  const std::string path = game::LanguageFilePath(code);
  std::optional<std::string> text = resources.ReadText(path);
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A missing
  // file is recorded as a failure and the function goes on to return an empty text.
  EXPECT_TRUE(text) << path << " is not cooked";
  std::optional<std::vector<std::string>> entries =
      text ? game::ReadLanguageEntries(path, *text) : std::nullopt;
  std::string all;
  // value_or returns a vector by value, and the range-for keeps that temporary alive until the
  // loop ends. No entries means no turns of the loop and an empty result.
  for (const std::string& entry : entries.value_or(std::vector<std::string>{}))
    all += entry + game::ArabicShaper::Shape(entry);
  return all;
}

// The log capture is declared before the binding, so it is already listening while the binding is
// built and is still there when the binding is destroyed.
class SceneFontCoverage : public ::testing::Test {
 protected:
  engine::LogCapture log;
  testing_support::GameStateBinding binding{{kResources}};
};

TEST_F(SceneFontCoverage, EveryScenesFallbackFontShowsItsLanguages) {
  const std::string arabicLetters = "ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي";
  const std::string farsiLetters = "پچژگکی";
  // Each text is a bag of characters to look up, so repeats and order do not matter. Farsi is
  // checked with the Arabic letters and its own five together, since it is written with both.
  const std::pair<const char*, std::string> languages[] = {
      {"Arabic", LanguageFileTexts(binding.Resources(), "_ar") + EveryJoiningForm(arabicLetters)},
      {"Farsi", LanguageFileTexts(binding.Resources(), "_ir") +
                    EveryJoiningForm(arabicLetters + farsiLetters)},
      {"Cyrillic",
       "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя ЂЈЉЊЋЏђјљњћџ"},
      {"Greek", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψωςάέήίόύώϊϋΐΰΆΈΉΊΌΎΏ"},
      {"Polish", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
      {"Turkish", "ÇĞİÖŞÜçğıöşü"},
      {"Latin and digits", AllAscii()},
  };
  const std::vector<SceneFonts> managers = LanguageManagers(binding);
  // Without this an empty list would skip the loop and the test would pass having checked nothing.
  ASSERT_FALSE(managers.empty());
  for (const SceneFonts& scene : managers) {
    SCOPED_TRACE(scene.where + ": fallBackFont \"" + scene.fallBackFont + "\"");
    // Fatal, since with no font name there is nothing to load and the checks below would only
    // repeat the failure.
    ASSERT_FALSE(scene.fallBackFont.empty());
    const FontCharacters font = CharactersOf(binding.Resources(), scene.fallBackFont);
    ASSERT_EQ(font.problem, "");
    // Non-fatal, so one run reports the gaps of each language. Comparing code points with an empty
    // string makes the failure print which ones are missing, even where the terminal cannot draw
    // them.
    for (const auto& [language, letters] : languages)
      EXPECT_EQ(CodePoints(font.Missing(letters)), "") << language << " letters missing";
  }
}

TEST_F(SceneFontCoverage, EveryScenesKoreanFontShowsKorean) {
  std::u32string hangul;
  // From U+AC00 to U+D7A3 inclusive, 11172 syllables.
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) hangul += c;  // every precomposed syllable
  const std::vector<SceneFonts> managers = LanguageManagers(binding);
  ASSERT_FALSE(managers.empty());
  for (const SceneFonts& scene : managers) {
    SCOPED_TRACE(scene.where + ": koreanFont \"" + scene.koreanFont + "\"");
    ASSERT_FALSE(scene.koreanFont.empty());
    const FontCharacters font = CharactersOf(binding.Resources(), scene.koreanFont);
    ASSERT_EQ(font.problem, "");
    EXPECT_EQ(CodePoints(font.Missing(Utf8(hangul))), "");
    EXPECT_EQ(CodePoints(font.Missing(AllAscii())), "") << "for chapter numbers";
  }
}

// The character map is read, not assumed: each font lacks what it was never made for.
TEST_F(SceneFontCoverage, TheCharacterMapNamesWhatAFontLacks) {
  const FontCharacters fallback = CharactersOf(binding.Resources(), "Fonts/DejaVuSans");
  const FontCharacters korean = CharactersOf(binding.Resources(), "Fonts/NanumGothic");
  // A lower bound only: it catches a character map that was read in part, without tying the test
  // to an exact count.
  EXPECT_GT(fallback.Count(), 3000u);
  // Letters and spaces the font has are mixed with one it lacks, so the result must name that one
  // and nothing else.
  EXPECT_EQ(Utf8(fallback.Missing("a 한 b")), "한");
  EXPECT_EQ(Utf8(korean.Missing("가 ب")), "ب");
  // Forty zero bytes are no font, and must give a problem text rather than an empty map.
  EXPECT_NE(FontCharacters(std::vector<std::uint8_t>(40, 0)).problem, "");
  EXPECT_NE(CharactersOf(binding.Resources(), "Fonts/NoSuchFont").problem, "");
}

}  // namespace
