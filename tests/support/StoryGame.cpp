/*
 * Prepares and starts whole-game runs for tests, and checks the texts they show. Settings are
 * written to settings.db in the data folder, the same folder that OpenChapter passes to the
 * program, so seeding comes first. The Arabic check decodes UTF-8 into code points and judges each
 * one by its range.
 */
#include "tests/support/StoryGame.h"

#include "engine/storage/SettingsStore.h"

namespace testing_support {
namespace {

// Decodes one UTF-8 sequence at s[i], moving i past it.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The first byte tells the length. For D8 A7 it is 2: D8 leaves 0x18, which shifted by six and
  // joined with 0x27 gives U+0627.
  int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  char32_t code = length == 1   ? c
                  : length == 2 ? (c & 0x1F)
                  : length == 3 ? (c & 0x0F)
                                : (c & 0x07);
  // A sequence cut off by the end of the text stops here; i still moves by the full length, which
  // ends the caller's loop.
  for (int k = 1; k < length && i + static_cast<size_t>(k) < s.size(); ++k)
    code = (code << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  i += static_cast<size_t>(length);
  return code;
}

}  // namespace

void SeedSettings(const std::filesystem::path& dataFolder,
                  const std::map<std::string, std::string>& texts,
                  const std::map<std::string, int>& numbers) {
  std::unique_ptr<engine::SettingsStore> store =
      engine::SettingsStore::Open(dataFolder / "settings.db");
  for (const auto& [key, value] : texts) store->SetString(key, value);
  for (const auto& [key, value] : numbers) store->SetInt(key, value);
  store->Save();
}

std::unique_ptr<HeadlessSession> OpenChapter(const std::string& program,
                                             const std::filesystem::path& dataFolder, int chapter) {
  return std::make_unique<HeadlessSession>(
      program, std::vector<std::string>{"--headless", "--data-dir", dataFolder.string(),
                                        "--chapter", std::to_string(chapter)});
}

bool ShapedArabicScript(const std::string& utf8) {
  bool joined = false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    // A letter left unjoined; the hamza joins nothing and may stay as it is.
    if (c > 0x0621 && c <= 0x064A) return false;
    // The two blocks of Arabic presentation forms.
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) joined = true;
  }
  // An empty text, or one without Arabic letters, is therefore not shaped.
  return joined;
}

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // What follows the last break is a row too: "a\n" gives "a" and "", and an empty text gives one
  // empty row.
  rows.push_back(text.substr(start));
  return rows;
}

}  // namespace testing_support
