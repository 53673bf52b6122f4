#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text on its way to a terminal: made safe to print and wrapped at the terminal's width.

// How many columns of a terminal the text takes: a letter of the wide East Asian scripts two,
// a combining mark or an invisible formatting character none, any other letter one.
int ColumnsOf(std::string_view utf8);

// Text from outside (story files, names, typed input) as it may be printed: control characters
// left out (a tab becomes a blank), so that no text can move the cursor, clear the screen or
// change colours, and bytes that are not UTF-8 become U+FFFD. Line breaks are kept.
std::string PrintableText(std::string_view utf8);

// The rows a text takes on a terminal `columns` wide: a new row at each line break, and
// otherwise at the blanks between words; a word too long for a row is cut. Runs of blanks
// count as one. Right-to-left text stays in logical order; the terminal lays each row out.
// A text of blanks only has no rows.
std::vector<std::string> TerminalRows(std::string_view utf8, int columns);

}  // namespace engine
