// Wall-clock time in a zone: the clock reading at an instant, and the instant
// at which the clock shows a given date and time.
//
// Instants are seconds since 1970-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>

#include "platform/zone/civil.h"
#include "platform/zone/zone.h"

namespace platform::zone {

struct CivilTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The wall clock of the zone at instant t: t plus the zone's offset at t.
CivilTime WallClockAt(Zone& zone, std::int64_t t);

// Its hour (0-23) and minute (0-59) alone; seconds are dropped, not rounded.
struct ClockReading {
  int hour = 0;
  int minute = 0;

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};
// Inline: a table asks once per cell.
inline ClockReading ReadClock(Zone& zone, std::int64_t t) {
  const std::int64_t local = t + zone.OffsetAt(t);
  // From 0 to 86399, so unsigned division, which costs less, gives the same.
  const auto second_of_day = static_cast<std::uint32_t>(local - FloorDiv(local, 86400) * 86400);
  return {static_cast<int>(second_of_day / 3600), static_cast<int>(second_of_day / 60 % 60)};
}

// The instant at which the zone's clock shows wall: with T0 the instant a UTC
// clock shows it, O1 the offset at T0 and O2 the offset at T0 - O1, it is
// T0 - O2. A wall time that a change skips moves by the gap (forward east of
// UTC, back west of it); one that occurs twice takes the later occurrence
// east of UTC and the earlier one west of it.
std::int64_t ResolveWallTime(Zone& zone, const CivilTime& wall);

}  // namespace platform::zone
