// Calendar dates of the proleptic Gregorian calendar, counted in days from
// 1970-01-01, and their YYYY-MM-DD text form.
//
//   ParseDate("2024-02-29")          -> CivilDate{2024, 2, 29}
//   ParseDate("2023-02-29")          -> nullopt (2023 is no leap year)
//   DaysFromCivil({1970, 1, 2})      -> 1
//   FormatDate(CivilFromDays(-719528)) -> "0000-01-01"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::zone {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(std::int64_t year, int month);

// Days since 1970-01-01, for any year an int holds.
std::int64_t DaysFromCivil(CivilDate date);
// The date of a day; the year wraps for days beyond the reach of an int year.
CivilDate CivilFromDays(std::int64_t days);

// 0 for Sunday to 6 for Saturday.
int Weekday(std::int64_t days);

// Year (0 to 9999) zero-padded to four digits, month and day to two:
// "0850-03-01".
std::string FormatDate(CivilDate date);

// Exactly four digits, "-", a month 01-12, "-", a day valid for that month and
// year; nothing before, between or after. Years 0000 to 9999.
std::optional<CivilDate> ParseDate(std::string_view text);

// Division rounding toward negative infinity, for instants before 1970.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace platform::zone
