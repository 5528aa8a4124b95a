// The zone the computer is set to, read as the C library reads it on Linux:
//
//   TZ unset                    the zone file /etc/localtime
//   TZ=""                       UTC
//   TZ=":Europe/Paris"          the file Europe/Paris under $TZDIR, else
//   TZ="Europe/Paris"             under /usr/share/zoneinfo
//   TZ="/etc/zones/paris"       that zone file
//   TZ="CET-1CEST,M3.5.0,M10.5.0/3"  the POSIX rule, when no file has the name
//                               (a dst name without dates takes the US rules)
//
// Whatever cannot be used gives UTC. This is the one place where the host's
// zone files are read; named zones never read them. On Windows the system's
// own zone settings decide, and TZ is not read.
#pragma once

#include "platform/env/environment.h"
#include "platform/zone/civil.h"
#include "platform/zone/zone.h"

namespace platform::zone {

Zone LoadLocal(const env::Environment& env = env::Process());

// Today's date in the local zone, by the system clock.
CivilDate Today(const env::Environment& env = env::Process());

// Today's date in zone, by the system clock.
CivilDate Today(const Zone& zone);

}  // namespace platform::zone
