#pragma once

// What the browser build's older standard library (libc++ 13) lacks, kept in this one header
// so that the rest of the code is the same for every build: the coroutine types, which it has
// only as std::experimental, and from_chars for floating-point numbers. Each part is chosen by
// what the library offers, not by the platform.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The compiler looks for the traits in std::experimental; the names the code uses are mapped.
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace engine {

namespace compat {

// Decimal numbers as from_chars reads them in its general format: an optional minus, digits
// with an optional fraction, an optional exponent, or "inf", "infinity" and "nan"; no blanks,
// no plus sign, no hexadecimal.
template <class T>
std::from_chars_result ParseFloating(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  auto startsWith = [&](const char* at, const char* word) {
    for (; *word != '\0'; ++word, ++at)
      if (at == last || lower(*at) != *word) return false;
    return true;
  };
  const char* end = p;
  if (startsWith(p, "infinity")) {
    end = p + 8;
  } else if (startsWith(p, "inf") || startsWith(p, "nan")) {
    end = p + 3;
  } else {
    auto digits = [&](const char* at) {
      while (at != last && *at >= '0' && *at <= '9') ++at;
      return at;
    };
    end = digits(p);
    bool any = end != p;
    if (end != last && *end == '.') {
      const char* fraction = digits(end + 1);
      any = any || fraction != end + 1;
      end = fraction;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (end != last && (*end == 'e' || *end == 'E')) {
      const char* e = end + 1;
      if (e != last && (*e == '+' || *e == '-')) ++e;
      const char* exponent = digits(e);
      if (exponent != e) end = exponent;
    }
  }
  // The C library reads the checked text; the browser's C locale is always "C".
  std::string text(first, end);
  char* stop = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = std::strtof(text.c_str(), &stop);
  else if constexpr (std::is_same_v<T, double>)
    parsed = std::strtod(text.c_str(), &stop);
  else
    parsed = std::strtold(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace compat

// std::from_chars for every number type, floating point included.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<T>)
    return compat::ParseFloating(first, last, value);
  else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
