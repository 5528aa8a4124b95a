// The rule a zone file's footer gives for the instants after its last
// transition: a POSIX TZ string with the extensions of RFC 8536.
//
//   "CET-1CEST,M3.5.0,M10.5.0/3"
//     std  "CET", 1 hour east of UTC (POSIX counts hours west, hence "-1")
//     dst  "CEST", one hour ahead of std (the default when no offset follows)
//     from the last (5th) Sunday (0) of March (3) at 02:00 local standard time
//     (the default time) to the last Sunday of October at 03:00 local
//     daylight time.
//   "<+0330>-3:30"         a quoted name and an offset with minutes, no dst
//   "EST5EDT,0/0,J365/25"  dst all year: "Jn" counts days 1 to 365 and never
//                          Feb 29, "n" counts days 0 to 365 with it; a time
//                          runs from -167 to 167 hours.
//
// The rule is evaluated only for the year of the instant asked about.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::zone {

// A stretch of time [from, until), in seconds since 1970-01-01 UTC, over
// which a zone keeps one offset.
struct OffsetPeriod {
  std::int64_t from = 0;
  std::int64_t until = 0;
  std::int32_t offset = 0;  // seconds east of UTC

  bool Contains(std::int64_t t) const { return from <= t && t < until; }
};

struct PosixRule {
  // A yearly transition date and its local time of day.
  struct Date {
    enum class Kind : std::uint8_t { kJulianNoLeap, kDayOfYear, kMonthWeekDay };
    Kind kind = Kind::kDayOfYear;
    int day = 0;                   // Jn: 1-365; n: 0-365; Mm.w.d: weekday 0 (Sunday) to 6
    int week = 0;                  // Mm.w.d: 1 to 5, 5 meaning the last
    int month = 0;                 // Mm.w.d: 1 to 12
    std::int32_t time = 2 * 3600;  // seconds after local midnight
  };

  std::int32_t std_offset = 0;  // seconds east of UTC
  bool has_dst = false;
  std::int32_t dst_offset = 0;  // seconds east of UTC
  Date start;                   // dst begins, in local standard time
  Date end;                     // dst ends, in local daylight time

  // Seconds east of UTC at the instant t (seconds since 1970-01-01 UTC).
  std::int32_t OffsetAt(std::int64_t t) const { return PeriodAt(t).offset; }

  // The offset at t and a period around t that keeps it: up to the nearest
  // changes, within a year or so; near New Year and far from today shorter.
  OffsetPeriod PeriodAt(std::int64_t t) const;
};

// nullopt unless the whole text is one well-formed rule. A dst name without
// transition dates is refused: RFC 8536 footers always carry them.
std::optional<PosixRule> ParsePosixRule(std::string_view text);

}  // namespace platform::zone
