#include "engine/base/Compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

struct FloatCase {
  std::string text;
  std::errc error;
  size_t consumed;  // characters read
  double value;     // when read
};

// The browser build reads floating-point numbers with the fallback; it must read them as the
// desktop's std::from_chars does, where it stops and what it refuses included.
TEST(Compat, FallbackReadsNumbersAsFromChars) {
  const FloatCase cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-0.25", std::errc(), 5, -0.25},
      {"42", std::errc(), 2, 42},
      {".5", std::errc(), 2, 0.5},
      {"5.", std::errc(), 2, 5},
      {"1e3", std::errc(), 3, 1000},
      {"2.5E-2", std::errc(), 6, 0.025},
      {"3e", std::errc(), 1, 3},  // no exponent digits: the number ends before the e
      {"3e+", std::errc(), 1, 3},
      {"7x", std::errc(), 1, 7},    // stops at what is not part of the number
      {"0x10", std::errc(), 1, 0},  // no hexadecimal in the general format
      {"1,5", std::errc(), 1, 1},   // the decimal point is a point, whatever the locale
      {"inf", std::errc(), 3, INFINITY},
      {"-Infinity", std::errc(), 9, -INFINITY},
      {"", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {".", std::errc::invalid_argument, 0, 0},
      {"+1", std::errc::invalid_argument, 0, 0},  // no plus sign
      {" 1", std::errc::invalid_argument, 0, 0},  // no blanks
      {"e5", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 5, 0},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const char* first = c.text.data();
    const char* last = first + c.text.size();
    double value = -123;
    auto [end, error] = compat::ParseFloating(first, last, value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(static_cast<size_t>(end - first), c.consumed);
    if (c.error == std::errc()) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(value, -123) << "a refused number leaves the value alone";
    }

    float single = -123;
    auto [singleEnd, singleError] = compat::ParseFloating(first, last, single);
    EXPECT_EQ(singleError, c.error);
    if (c.error == std::errc()) {
      EXPECT_EQ(single, static_cast<float>(c.value));
    }

#if defined(__cpp_lib_to_chars)
    double expected = -123;
    auto [stdEnd, stdError] = std::from_chars(first, last, expected);
    EXPECT_EQ(error, stdError) << "as std::from_chars";
    if (stdError != std::errc::invalid_argument) {
      EXPECT_EQ(end, stdEnd) << "as std::from_chars";
    }
    if (stdError == std::errc()) {
      EXPECT_EQ(value, expected);
    }
#endif
  }
  double nan = 0;
  const std::string nanText = "NaN";
  EXPECT_EQ(compat::ParseFloating(nanText.data(), nanText.data() + 3, nan).ec, std::errc());
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace engine
