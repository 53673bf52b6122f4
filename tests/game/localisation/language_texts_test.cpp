// The interface texts as the language files give them: read by position whatever the entries
// are called, short files replaced as far as they go, Arabic and Farsi shaped but for the
// consent and no-connection texts, and files that do not read leaving every text as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/InterfaceTexts.h"
#include "game/localisation/LanguageManager.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::LogLevel;

// Comes to 34, as the warning checked for a short file spells out, so positions run from 0 to 33.
constexpr std::size_t kTexts = kInterfaceTextCount;

// A language file of these entries; the element names follow no rule, as translators'
// files may not.
std::string LanguageXml(const std::vector<std::string>& entries) {
  // The entries go in raw, without escaping, so a caller can pass markup, CDATA or entities and
  // have the reader meet them as they would stand in a real file.
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Names repeat in a cycle of three: 0 gives "t0", 1 gives "entry", 2 gives "x", 3 gives "t3".
    // A reader that looked entries up by name would therefore mix them up, while one that goes by
    // position does not.
    const std::string name = k % 3 == 0 ? "t" + std::to_string(k) : k % 3 == 1 ? "entry" : "x";
    xml += "  <" + name + ">" + entries[k] + "</" + name + ">\n";
  }
  return xml + "</texts>\n";
}

// The number makes each entry tell its own position, as in "fr 0", "fr 1", "fr 2", so a text read
// from the wrong place shows up in a comparison.
std::vector<std::string> Numbered(const std::string& prefix, std::size_t count) {
  std::vector<std::string> entries;
  for (std::size_t k = 0; k < count; ++k) entries.push_back(prefix + std::to_string(k));
  return entries;
}

// Goes in table order; the comparison with Shown() holds only while the rows of the table stand in
// the order of their positions.
std::vector<std::string> EnglishTexts() {
  std::vector<std::string> texts;
  for (const InterfaceText& text : kInterfaceTexts) texts.emplace_back(text.english);
  return texts;
}

// Gives each test an empty game folder with the game state bound to it. A test writes its files
// with Write(), reads one in with Load(), and looks at the outcome through Shown() or the named
// accessors.
class LanguageTexts : public ::testing::Test {
 protected:
  void Write(const std::string& code, const std::string& xml) {
    // The code brings its own underscore: "_fr" becomes "XML/Language/Language_fr.xml", and an
    // empty code would give "Language.xml".
    folder.Write("XML/Language/Language" + code + ".xml", xml);
  }
  void Load(const std::string& code) {
    // RefreshTexts() takes no argument and goes by the chosen language, so the choice has to be
    // stored first. The texts are not reset in between: a second Load() works on top of what the
    // first one left.
    LanguageManager::chosenLanguage() = code;
    LanguageManager::RefreshTexts();
  }
  // Returns copies, so a result kept from before a later Load() still holds the earlier texts.
  std::vector<std::string> Shown() const {
    const LanguageManager::Texts& texts = LanguageManager::Current().texts;
    return {texts.begin(), texts.end()};
  }

  // The order of these members matters. The binding is built from the folder's path, so the folder
  // must exist first, and the log is declared before both so that it also catches what they report
  // while being built or torn down.
  engine::LogCapture log;
  testing_support::TempFolder folder;
  testing_support::GameStateBinding binding{{folder.Path()}};
};

TEST_F(LanguageTexts, StartInEnglishAndEachNamedTextIsItsPositionInTheFiles) {
  // Checked before any file is loaded, so these are the built-in texts.
  EXPECT_EQ(Shown(), EnglishTexts());
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_eng");

  // A file whose every entry is the table's name for it.
  std::vector<std::string> names;
  // With each row's name as its entry, an accessor tied to the wrong position returns some other
  // accessor's name. The 31 accessors listed below and the three unread positions together cover
  // the 34 entries.
  for (const InterfaceText& text : kInterfaceTexts) names.emplace_back(text.name);
  Write("_fr", LanguageXml(names));
  Load("_fr");
  const std::pair<std::string& (*)(), const char*> named[] = {
      {&LanguageManager::soundOn, "soundOn"},
      {&LanguageManager::soundOff, "soundOff"},
      {&LanguageManager::languages, "languages"},
      {&LanguageManager::rate, "rate"},
      {&LanguageManager::setName, "setName"},
      {&LanguageManager::chooseLanguage, "chooseLanguage"},
      {&LanguageManager::insertName, "insertName"},
      {&LanguageManager::end, "end"},
      {&LanguageManager::moreGames, "moreGames"},
      {&LanguageManager::watchVideo, "watchVideo"},
      {&LanguageManager::chapter, "chapter"},
      {&LanguageManager::toBeContinue, "toBeContinue"},
      {&LanguageManager::chapterUnlocked, "chapterUnlocked"},
      {&LanguageManager::promotionLighthouse, "promotionLighthouse"},
      {&LanguageManager::promotionDefault, "promotionDefault"},
      {&LanguageManager::updatePopUp, "updatePopUp"},
      {&LanguageManager::completPrevious, "completPrevious"},
      {&LanguageManager::promotionSummerCamp, "promotionSummerCamp"},
      {&LanguageManager::promotionRoyal, "promotionRoyal"},
      {&LanguageManager::promotionHotel, "promotionHotel"},
      {&LanguageManager::promotionParis, "promotionParis"},
      {&LanguageManager::promotionAcademy, "promotionAcademy"},
      {&LanguageManager::adsQuestion, "adsQuestion"},
      {&LanguageManager::yesContinue, "yesContinue"},
      {&LanguageManager::noExit, "noExit"},
      {&LanguageManager::noInternet, "noInternet"},
      {&LanguageManager::exit, "exit"},
      {&LanguageManager::startAdLine1, "startAdLine1"},
      {&LanguageManager::startAdLine2, "startAdLine2"},
      {&LanguageManager::startAdChoice1, "startAdChoice1"},
      {&LanguageManager::startAdChoice2, "startAdChoice2"},
  };
  for (const auto& [text, name] : named) EXPECT_EQ(text(), name);
  // The three entries nothing shows are read past.
  for (std::size_t unused : {5u, 6u, 18u}) EXPECT_EQ(LanguageManager::Text(unused), "");
  // A file with exactly as many entries as are read gives no message at any level.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LanguageTexts, EntriesPastTheLastTextAreIgnored) {
  // Entries 34 to 39 have no position to go to.
  Write("_fr", LanguageXml(Numbered("fr ", 40)));
  Load("_fr");
  std::vector<std::string> expected = Numbered("fr ", kTexts);
  // The file does hold "fr 5", "fr 6" and "fr 18", but these positions stay empty.
  for (std::size_t unused : {5u, 6u, 18u}) expected[unused] = "";
  EXPECT_EQ(Shown(), expected);
  // Too many entries must not be reported the way too few are.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Error XML parssing...."));
}

TEST_F(LanguageTexts, AShortFileReplacesWhatItHasAndKeepsTheRest) {
  Write("_fr", LanguageXml(Numbered("fr ", kTexts)));
  Write("_de", LanguageXml(Numbered("de ", 20)));
  // French has to be loaded first: it is the layer that shows through from position 20 on once the
  // shorter German file has covered 0 to 19.
  Load("_fr");
  Load("_de");
  std::vector<std::string> expected = Numbered("fr ", kTexts);
  for (std::size_t k = 0; k < 20; ++k) expected[k] = "de " + std::to_string(k);
  // All three lie below 20, so the German file has entries for them as well, and they still stay
  // empty.
  for (std::size_t unused : {5u, 6u, 18u}) expected[unused] = "";
  EXPECT_EQ(Shown(), expected);
  // One message for two loads: the complete French file adds none.
  EXPECT_EQ(log.Count(LogLevel::Info, "Error XML parssing...."), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "XML/Language/Language_de: 20 entries where 34 are read; the texts "
                           "from position 20 on keep the values they had"));
}

TEST_F(LanguageTexts, EntryValuesAreTheirWholeTextWithEscapesDecoded) {
  std::vector<std::string> entries = Numbered("e", kTexts);
  // The tags inside an entry drop out while the text within and after them is kept, which gives
  // "Son ACTIVÉ".
  entries[0] = "Son <b>ACTIV</b>É";
  entries[1] = "Tom &amp; Jerry &lt;3";
  entries[2] = "<![CDATA[a <raw> text]]>";
  // Leading and trailing blanks and the line break are part of the value and must come through
  // untrimmed.
  entries[3] = "  spaced\n  over two lines ";
  // An empty entry still takes up its position and replaces the English text there; were it
  // skipped, every later text would move up by one.
  entries[4] = "";
  std::string xml = LanguageXml(entries);
  // Comments and processing instructions between the entries are not entries.
  xml.insert(xml.find("<t3>"), "<!-- Rate -->\n  <?note a?>\n");
  Write("_fr", xml);
  Load("_fr");
  EXPECT_EQ(LanguageManager::soundOn(), "Son ACTIVÉ");
  EXPECT_EQ(LanguageManager::soundOff(), "Tom & Jerry <3");
  EXPECT_EQ(LanguageManager::languages(), "a <raw> text");
  EXPECT_EQ(LanguageManager::rate(), "  spaced\n  over two lines ");
  EXPECT_EQ(LanguageManager::setName(), "");
  // The accessor stands at position 7, because 5 and 6 are unread. Getting "e7" shows that neither
  // the empty entry nor the inserted comment and instruction shifted the count.
  EXPECT_EQ(LanguageManager::chooseLanguage(), "e7");
}

// One language written from right to left: the code that picks its file, and a word in its script
// that Numbered() turns into distinct entries.
struct RightToLeft {
  const char* code;
  const char* word;
};

class RightToLeftTexts : public LanguageTexts, public ::testing::WithParamInterface<RightToLeft> {};

TEST_P(RightToLeftTexts, AreShapedButForTheConsentAndConnectionTexts) {
  const std::string code = GetParam().code;
  const std::vector<std::string> entries = Numbered(GetParam().word, kTexts);
  Write(code, LanguageXml(entries));
  Load(code);
  for (const InterfaceText& text : kInterfaceTexts) {
    const std::string& read = entries[static_cast<std::size_t>(text.position)];
    // Three outcomes: an unread position is empty, a shaped one equals the shaper's result for the
    // raw entry, and the rest equal the raw entry.
    const std::string expected = !text.read ? "" : text.shaped ? ArabicShaper::Shape(read) : read;
    EXPECT_EQ(LanguageManager::Text(static_cast<std::size_t>(text.position)), expected)
        << "position " << text.position;
  }
  EXPECT_NE(LanguageManager::soundOn(), entries[0]);  // shaping did change it
  // Names position 28 outright. The loop above takes its expectation from the table's own flags,
  // so it would still agree if the flag for this text were changed.
  EXPECT_EQ(LanguageManager::noInternet(), entries[28]);
  EXPECT_EQ(log.Count(LogLevel::Info, "RadimoFiksaciju Arapskog"), 1);

  // Loaded again, the file is read afresh: nothing is shaped twice.
  Load(code);
  // Compared with the raw entry shaped once; shaping the texts already held would have run the
  // shaper over its own output.
  EXPECT_EQ(LanguageManager::soundOn(), ArabicShaper::Shape(entries[0]));
}

// Shaping depends on a complete file. With 20 entries, positions 0 to 19 are taken over raw and
// shaping does not run, as the absence of its log line confirms.
TEST_P(RightToLeftTexts, AreLeftUnshapedWhenTheFileIsShort) {
  const std::string code = GetParam().code;
  const std::vector<std::string> entries = Numbered(GetParam().word, 20);
  Write(code, LanguageXml(entries));
  Load(code);
  EXPECT_EQ(LanguageManager::soundOn(), entries[0]);
  EXPECT_EQ(LanguageManager::completPrevious(), entries[19]);
  // No other file was loaded before, so the first position past the end still has its English
  // text.
  EXPECT_EQ(LanguageManager::promotionSummerCamp(), EnglishTexts()[20]);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Error XML parssing...."));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "RadimoFiksaciju Arapskog"));
}

// The test name skips the code's first character, so "_ar" runs as "ar".
INSTANTIATE_TEST_SUITE_P(Languages, RightToLeftTexts,
                         ::testing::Values(RightToLeft{"_ar", "فصل "},
                                           RightToLeft{"_ir", "پایان "}),
                         [](const auto& info) { return std::string(info.param.code + 1); });

TEST_F(LanguageTexts, FilesThatDoNotReadLeaveEveryTextAsItWas) {
  Write("_fr", LanguageXml(Numbered("fr ", kTexts)));
  Load("_fr");
  // The reference for every case below. French rather than English, so that a fallback to the
  // built-in texts would be noticed as well.
  const std::vector<std::string> french = Shown();
  // The error count at the end must cover the cases alone.
  log.Clear();

  struct Case {
    const char* code;
    const char* xml;  // null: no file at all
  };
  // Three cases have no file and four have one that does not read: a tag closed out of turn, an
  // empty file, bare words, and a prolog without a root element. They run one after another on the
  // same texts, so damage done by one would also show in those after it.
  const Case cases[] = {
      {"_de", nullptr},
      {"", nullptr},  // the first start asks for "XML/Language/Language"
      {"_ko", nullptr},
      {"_es", "<texts><a>uno</a><b>dos</texts>"},
      {"_pt", ""},
      {"_it", "just words"},
      {"_tr", "<?xml version=\"1.0\"?><!-- only a comment -->"},
  };
  for (const Case& c : cases) {
    // An empty string is not null: "_pt" gets a file with nothing in it, which counts as
    // unreadable, not as missing.
    if (c.xml != nullptr) Write(c.code, c.xml);
    Load(c.code);
    EXPECT_EQ(Shown(), french) << "code \"" << c.code << "\"";
  }
  // This message belongs to files that read well but end early.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Error XML parssing...."));
  // A missing file is no fault; each file that does not read is named.
  const std::vector<std::string> errors = log.Errors();
  // Stops the test on a wrong count, since the lines below index into the list. The errors come in
  // the order of the cases.
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  // A search pinned to position 0 that returns 0 means the message starts with this text; what the
  // parser adds after it is left open.
  EXPECT_EQ(errors[0].rfind("XML/Language/Language_es:1: not well-formed XML", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("XML/Language/Language_pt", 0), 0u) << errors[1];
}

}  // namespace
}  // namespace game
