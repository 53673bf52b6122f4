#pragma once

#include <string>

namespace game {

// Turns Arabic and Farsi text in logical order into what a plain left-to-right text widget can
// draw: letters joined into their presentation forms and each line put in display order (right
// to left, with embedded Latin words and numbers kept readable). Lines are shaped one by one,
// so wrapping must happen before shaping.
class ArabicShaper {
 public:
  struct Options {
    bool showDiacritics = false;  // keep the vowel marks (harakat); off drops them
    bool easternDigits = false;   // 0-9 become Arabic-Indic digits; off keeps Western digits
  };

  static std::string Shape(const std::string& utf8, Options options);
  static std::string Shape(const std::string& utf8) { return Shape(utf8, Options{}); }

  // The interface languages written right to left: "_ar" and "_ir".
  static bool IsRightToLeftLanguage(const std::string& code);
};

}  // namespace game
