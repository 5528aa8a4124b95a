/*
 * Adds a zone's offset to an instant to read its clock, and undoes that with up to two offset
 * lookups.
 */
#include "platform/zone/wall_time.h"

namespace platform::zone {

CivilTime WallClockAt(Zone& zone, std::int64_t t) {
  const std::int64_t local = t + zone.OffsetAt(t);
  // Floored, so -1 in UTC is day -1, second 86399.
  const std::int64_t days = FloorDiv(local, 86400);
  const auto second_of_day = static_cast<int>(local - days * 86400);
  return {CivilFromDays(days), second_of_day / 3600, second_of_day / 60 % 60, second_of_day % 60};
}

std::int64_t ResolveWallTime(Zone& zone, const CivilTime& wall) {
  const std::int64_t t0 =
      DaysFromCivil(wall.date) * 86400 + wall.hour * 3600 + wall.minute * 60 + wall.second;
  const std::int32_t o1 = zone.OffsetAt(t0);
  // The second lookup would ask about t0 again and subtract zero.
  if (o1 == 0) return t0;
  return t0 - zone.OffsetAt(t0 - o1);
}

}  // namespace platform::zone
