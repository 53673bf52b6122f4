#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Space, tab, carriage return and line feed around the text are dropped.
std::string_view TrimBlanks(std::string_view text);

// Numbers as every file, setting and command of the game writes them: blanks around them are
// dropped, one sign may lead ("+2", " -0.5 "), and nothing may follow. Only finite numbers
// read: "nan", "inf" and numbers too large for the type are refused. On false `out` is left as
// it was, so that it can hold a default.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);

// Numbers in a row ("0.5 1 0", "0.5, 1, 0"), each by the rule above, apart by blanks or by one
// comma. On false `out` may hold the numbers before the one that did not read.
bool ParseFloatList(std::string_view text, std::vector<float>& out);

// "true" or "1", "false" or "0", with blanks around dropped; letter case counts.
bool ParseBool(std::string_view text, bool& out);

}  // namespace engine
