/*
 * Samples both zones at four instants and stops at the first pair of offsets that differ; year
 * 2026 samples 2024 and 2025.
 */
#include "platform/zone/same_clock.h"

#include <cstdint>

#include "platform/zone/civil.h"

namespace platform::zone {

bool SameClock(Zone& a, Zone& b, int year) {
  for (int past : {year - 2, year - 1}) {
    for (int month : {1, 7}) {
      const std::int64_t noon = DaysFromCivil({past, month, 15}) * 86400 + 12 * 3600;
      if (a.OffsetAt(noon) != b.OffsetAt(noon)) return false;
    }
  }
  return true;
}

}  // namespace platform::zone
