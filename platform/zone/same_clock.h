// Whether two zones keep the same clock: another release of the same zone
// does, another zone put in its place does not.
//
//   SameClock(Europe/Berlin from 2024a, Europe/Berlin from 2026f, 2026)  true
//   SameClock(Europe/Berlin, Etc/UTC, 2026)                            false
#pragma once

#include "platform/zone/zone.h"

namespace platform::zone {

// Compared at noon UTC in mid-January and mid-July of the two years before
// year, so that both seasons count and the zones' futures do not.
bool SameClock(Zone& a, Zone& b, int year);

}  // namespace platform::zone
