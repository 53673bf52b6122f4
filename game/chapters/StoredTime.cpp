/*
 * Converts between a clock reading and a fixed 25-character text holding local time and UTC
 * offset. Formatting adds the offset and splits the sum into days and seconds of the day; parsing
 * checks the layout and the ranges, then takes the offset away again. The calendar helpers handle
 * the date part by integer arithmetic alone.
 */
#include "game/chapters/StoredTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year 1969
  // with month 10: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month, day;
};

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next calendar year.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Exactly `width` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t at, std::size_t width, int& value) {
  if (at + width > text.size()) return false;
  // Checked by hand because from_chars alone would accept a minus sign or stop early at a
  // non-digit.
  for (std::size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + at, text.data() + at + width, value);
  return true;
}

}  // namespace

std::string FormatStoredTime(const engine::ClockReading& moment) {
  const auto utc = static_cast<std::int64_t>(std::floor(moment.utcSeconds));
  const std::int64_t local = utc + moment.utcOffsetSeconds;
  std::int64_t days = local / kSecondsPerDay;
  std::int64_t secondOfDay = local % kSecondsPerDay;
  // Division truncates towards zero, so local times before 1970 need a borrow: local -1 gives day
  // 0 and second -1, which become day -1 and second 86399, that is 1969-12-31 23:59:59.
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  // The sign is printed apart, so the absolute value is split: -12600 s is 210 minutes, written
  // -0330.
  const int offsetMinutes = std::abs(moment.utcOffsetSeconds) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d %c%02d%02d",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), moment.utcOffsetSeconds < 0 ? '-' : '+',
                offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

std::optional<std::int64_t> ParseStoredTime(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS +HHMM"
  if (text.size() != 25) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offH = 0, offM = 0;
  if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day) || text[10] != ' ' || !Digits(text, 11, 2, hour) ||
      text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
      !Digits(text, 17, 2, second) || text[19] != ' ' || (text[20] != '+' && text[20] != '-') ||
      !Digits(text, 21, 2, offH) || !Digits(text, 23, 2, offM))
    return std::nullopt;
  // The month is tested before DaysInMonth, which uses it as an array index.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59 || offH > 23 || offM > 59)
    return std::nullopt;
  const int offset = (text[20] == '-' ? -1 : 1) * (offH * 3600 + offM * 60);
  const std::int64_t local =
      DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  // 05:30:12 +0100 has offset 3600 and gives 04:30:12 UTC.
  return local - offset;
}

}  // namespace game
