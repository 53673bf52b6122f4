#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// One interface text of the language files. The game reads a file's entries by position only;
// `name` is what the bundled files call the entry, so that translators can find their way.
struct InterfaceText {
  int position = 0;  // among the root's child elements, from 0
  std::string_view name;
  std::string_view english;  // shown until a language file replaces it
  bool read = true;          // false: the entry is read past and its text never changes
  bool shaped = true;        // false: shown as read even in Arabic and Farsi
};

// The texts the language manager reads from every language file, in file order: entries past
// the last are ignored, and a file with fewer leaves the rest as they were.
inline constexpr std::array<InterfaceText, 34> kInterfaceTexts{{
    {0, "soundOn", "Sound ON"},
    {1, "soundOff", "Sound OFF"},
    {2, "languages", "Languages"},
    {3, "rate", "Rate App"},
    {4, "setName", "Set name"},
    {5, "unused5", "", false},
    {6, "unused6", "", false},
    {7, "chooseLanguage", "Choose story language:"},
    {8, "insertName", "Insert name:"},
    {9, "end", "THE END"},
    {10, "moreGames", "MORE GAMES"},
    {11, "watchVideo", "WATCH VIDEO"},
    {12, "chapter", "Chapter"},
    {13, "toBeContinue", "To be continue..."},
    {14, "chapterUnlocked", "Chapter unlocked."},
    // The titles of the promoted games; 16 is also the promotion pop-up's message.
    {15, "promotionLighthouse", "Lighthouse Hearts"},
    {16, "promotionDefault", "Discover more love stories!"},
    {17, "updatePopUp", "New chapter available"},
    {18, "unused18", "", false},
    {19, "completPrevious", "Complete all previous chapters!"},
    {20, "promotionSummerCamp", "Summer Camp Crush"},
    {21, "promotionRoyal", "Royal Secrets"},
    {22, "promotionHotel", "Hotel Heartbeat"},
    {23, "promotionParis", "Paris After Midnight"},
    {24, "promotionAcademy", "Moonlit Academy"},
    // The consent and no-connection panels.
    {25, "adsQuestion", "Do you want to turn on Ad Personalization?", true, false},
    {26, "yesContinue", "Yes, continue playing", true, false},
    {27, "noExit", "No, exit the app", true, false},
    {28, "noInternet", "No Internet connection!\nPlease turn on your data or WiFi.", true, false},
    {29, "exit", "Exit the app", true, false},
    {30, "startAdLine1", "Everything is blurry, I can't see a thing."},
    {31, "startAdLine2", "Let me help you..."},
    {32, "startAdChoice1", "Give in to his touch..."},
    {33, "startAdChoice2", "What are you doing?!"},
}};

inline constexpr std::size_t kInterfaceTextCount = kInterfaceTexts.size();

// Each text stands at its own position, so a text can be looked up as kInterfaceTexts[k].
static_assert([] {
  for (std::size_t k = 0; k < kInterfaceTexts.size(); ++k)
    if (kInterfaceTexts[k].position != static_cast<int>(k)) return false;
  return true;
}());

// The position of the text of that name; a name the table does not have does not compile.
consteval std::size_t InterfaceTextPosition(std::string_view name) {
  for (const InterfaceText& text : kInterfaceTexts)
    if (text.name == name) return static_cast<std::size_t>(text.position);
  throw "no interface text of that name";
}

}  // namespace game
