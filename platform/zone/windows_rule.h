// Windows describes the zone the computer is set to by a bias and two yearly
// transition dates (TIME_ZONE_INFORMATION). They say what a POSIX rule says:
//
//   Bias -60, StandardBias 0, DaylightBias -60,
//   DaylightDate month 3, day 5 (last), weekday 0, 02:00,
//   StandardDate month 10, day 5, weekday 0, 03:00
//     -> the rule of "CET-1CEST,M3.5.0,M10.5.0/3"
#pragma once

#include <cstdint>

#include "platform/zone/posix_rule.h"

namespace platform::zone {

// The fields of a SYSTEMTIME that a transition date uses.
struct WindowsTransition {
  int year = 0;   // 0: a yearly date, month / week (day) / weekday
  int month = 0;  // 0: no transitions at all
  int day_of_week = 0;
  int day = 0;  // yearly: week 1 to 5, 5 meaning the last; else day of month
  int hour = 0;
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
};

// Biases in minutes west of UTC, as Windows gives them.
struct WindowsZoneInfo {
  std::int32_t bias = 0;
  WindowsTransition standard_date;  // daylight time ends, in daylight time
  std::int32_t standard_bias = 0;
  WindowsTransition daylight_date;  // daylight time begins, in standard time
  std::int32_t daylight_bias = 0;
};

PosixRule FromWindowsZone(const WindowsZoneInfo& info);

}  // namespace platform::zone
