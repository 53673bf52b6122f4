// One rule for the numbers and booleans of every file, setting and command: blanks around are
// dropped, one sign may lead, nothing may follow, and only finite numbers read.
#include "engine/base/Numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// One text and the number it must read as. An empty optional means the parser has to return false
// for it.
struct NumberCase {
  const char* text;
  std::optional<double> value;  // nothing: refused
};

// Two rows set this reading apart from strtod: "0x10" is refused although strtod takes
// hexadecimal, and "1e999" is refused because it overflows a double to infinity. The "-0" row
// doesn't check the sign, since negative zero compares equal to 0.
const NumberCase kNumbers[] = {
    {"2", 2},
    {" 2 ", 2},
    {"\t-0.5\r\n", -0.5},
    {"+2", 2},
    {"+.5", 0.5},
    {"1e3", 1000},
    {"-0", 0},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"+", std::nullopt},
    {"+-1", std::nullopt},
    {"++1", std::nullopt},
    {"--1", std::nullopt},
    {"- 1", std::nullopt},
    {"1 2", std::nullopt},
    {"1,5", std::nullopt},
    {"2px", std::nullopt},
    {"0x10", std::nullopt},
    {"nan", std::nullopt},
    {"-nan", std::nullopt},
    {"NaN", std::nullopt},
    {"inf", std::nullopt},
    {"+inf", std::nullopt},
    {"-infinity", std::nullopt},
    {"1e999", std::nullopt},
};

TEST(Numbers, FloatsAndDoublesReadByOneRule) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    // Both outputs start at 7, a number that no row expects, so a parser that wrote to its output
    // and then refused the text would be noticed below.
    float f = 7;
    double d = 7;
    EXPECT_EQ(ParseFloat(c.text, f), c.value.has_value());
    EXPECT_EQ(ParseDouble(c.text, d), c.value.has_value());
    EXPECT_FLOAT_EQ(f, c.value ? static_cast<float>(*c.value) : 7.0f) << "refused leaves the value";
    EXPECT_DOUBLE_EQ(d, c.value.value_or(7));
  }
}

TEST(Numbers, WholeNumbersReadByTheSameRuleAndMustFitAnInt) {
  // The expected values stay doubles here; a double holds every 32-bit int exactly, so the cast
  // below loses nothing. 2147483648 is one past the largest int and must be refused, not wrapped.
  // "1e3" is refused as well, although the floating-point readers take it as 1000.
  const NumberCase cases[] = {
      {"12", 12},
      {" +12 ", 12},
      {"-12", -12},
      {"007", 7},
      {"2147483647", std::numeric_limits<int>::max()},
      {"2147483648", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"+-3", std::nullopt},
      {"nan", std::nullopt},
      {"", std::nullopt},
      {"3 4", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    int value = 7;
    EXPECT_EQ(ParseInt(c.text, value), c.value.has_value());
    EXPECT_EQ(value, c.value ? static_cast<int>(*c.value) : 7);
  }
}

TEST(Numbers, BooleansAreTrueFalseOneOrZero) {
  // Words must match in lower case, and digits are compared as text rather than by their number:
  // "01" is refused although it equals 1.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"true", true},       {" 1 ", true},          {"false", false},
      {"0\n", false},       {"True", std::nullopt}, {"yes", std::nullopt},
      {"on", std::nullopt}, {"", std::nullopt},     {"01", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string("'") + text + "'");
    bool value = true;
    EXPECT_EQ(ParseBool(text, value), expected.has_value());
    // A refused text has no expected value, and reading an empty optional would be undefined.
    if (expected) {
      EXPECT_EQ(value, *expected);
    }
  }
}

TEST(Numbers, ListsAreApartByBlanksOrOneComma) {
  // An empty text is a valid list of no numbers, which differs from the empty optional of a
  // refusal. Blanks around a comma belong to it, so "-2 ,\t3" has one separator, but a comma needs
  // a number on both sides.
  const std::pair<const char*, std::optional<std::vector<float>>> cases[] = {
      {"1 2 3", std::vector<float>{1, 2, 3}},
      {"  +1,-2 ,\t3 ", std::vector<float>{1, -2, 3}},
      {"0.5", std::vector<float>{0.5f}},
      {"", std::vector<float>{}},
      {"1,,2", std::nullopt},
      {"1,", std::nullopt},
      {",1", std::nullopt},
      {"1 nan", std::nullopt},
      {"1 two", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string("'") + text + "'");
    std::vector<float> numbers;
    EXPECT_EQ(ParseFloatList(text, numbers), expected.has_value());
    if (expected) {
      // Exact comparison works because values such as 0.5 and -2 have exact float forms.
      EXPECT_EQ(numbers, *expected);
    }
  }
}

}  // namespace
}  // namespace engine
