/*
 * Converts between calendar dates and day counts by arithmetic alone, without looping over years
 * or months. Both directions shift the year to start in March and split time into 400-year eras
 * with floored division, so dates before the epoch need no special case.
 */
#include "platform/zone/civil.h"

#include <cstddef>

namespace platform::zone {

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar is counted from 1 March so the leap day ends each year; a
// 400-year era has exactly 146097 days.
std::int64_t DaysFromCivil(CivilDate date) {
  const std::int64_t y = std::int64_t{date.year} - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  // March becomes 0 and February 11; January and February were already moved to the year before.
  const int m = date.month > 2 ? date.month - 3 : date.month + 9;
  // (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31 for April, 61 for May.
  const std::int64_t day_of_year = (153 * m + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01.
  return era * 146097 + day_of_era - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t day_of_era = days - era * 146097;
  // The corrections take out leap days before dividing. On the era's last day, 146096 - 100 + 4 -
  // 1 = 145999, which gives year 399; without the final term it would be 400.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int mp = static_cast<int>((5 * day_of_year + 2) / 153);
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

int Weekday(std::int64_t days) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>((days % 7 + 11) % 7);
}

std::string FormatDate(CivilDate date) {
  std::string out(10, '0');
  int y = date.year;
  for (int i = 3; i >= 0; --i, y /= 10) out[i] = static_cast<char>('0' + y % 10);
  out[4] = '-';
  out[5] = static_cast<char>('0' + date.month / 10);
  out[6] = static_cast<char>('0' + date.month % 10);
  out[7] = '-';
  out[8] = static_cast<char>('0' + date.day / 10);
  out[9] = static_cast<char>('0' + date.day % 10);
  return out;
}

namespace {

// The value of text[pos, pos + n) when it is all ASCII digits, else -1.
int Digits(std::string_view text, std::size_t pos, std::size_t n) {
  int value = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<CivilDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = Digits(text, 0, 4);
  const int month = Digits(text, 5, 2);
  const int day = Digits(text, 8, 2);
  // The month is checked before DaysInMonth uses it as a table index; a failed Digits gives -1,
  // which these bounds also refuse.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  return CivilDate{year, month, day};
}

}  // namespace platform::zone
