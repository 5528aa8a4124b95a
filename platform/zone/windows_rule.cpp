/*
 * Turns Windows biases and transition dates into a PosixRule. Dates are checked before they are
 * converted, and one bad date leaves a rule with standard time only.
 */
#include "platform/zone/windows_rule.h"

namespace platform::zone {

namespace {

PosixRule::Date ToDate(const WindowsTransition& t) {
  PosixRule::Date date;
  // "23:59:59.999" means the end of the day.
  date.time = t.hour * 3600 + t.minute * 60 + t.second + (t.milliseconds >= 500 ? 1 : 0);
  if (t.year == 0) {
    date.kind = PosixRule::Date::Kind::kMonthWeekDay;
    date.month = t.month;
    date.week = t.day;
    date.day = t.day_of_week;
  } else {
    // A date of one year only; a rule repeats it every year, Feb 29 as Feb 28.
    static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    date.kind = PosixRule::Date::Kind::kJulianNoLeap;
    // April 29 gives 90 + 29 = 119; February 29 gives 31 + 28 = 59.
    date.day = kDaysBefore[t.month - 1] + (t.month == 2 && t.day == 29 ? 28 : t.day);
  }
  return date;
}

// Must hold before ToDate runs, which indexes kDaysBefore by month - 1.
bool Valid(const WindowsTransition& t) {
  if (t.month < 1 || t.month > 12) return false;
  if (t.year == 0) return t.day >= 1 && t.day <= 5 && t.day_of_week >= 0 && t.day_of_week <= 6;
  return t.day >= 1 && t.day <= 31;
}

}  // namespace

PosixRule FromWindowsZone(const WindowsZoneInfo& info) {
  PosixRule rule;
  // Windows counts minutes west, the rule seconds east: bias -60 gives 3600.
  rule.std_offset = -(info.bias + info.standard_bias) * 60;
  if (!Valid(info.daylight_date) || !Valid(info.standard_date)) return rule;
  rule.has_dst = true;
  rule.dst_offset = -(info.bias + info.daylight_bias) * 60;
  rule.start = ToDate(info.daylight_date);
  rule.end = ToDate(info.standard_date);
  return rule;
}

}  // namespace platform::zone
