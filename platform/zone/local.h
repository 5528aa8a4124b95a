// The computer's clock, read as the C library reads it on Linux:
//
//   TZ unset                    the zone file /etc/localtime
//   TZ=""  or  TZ=":"           UTC
//   TZ=":Europe/Paris"          the file Europe/Paris under $TZDIR, else
//   TZ="Europe/Paris"             under /usr/share/zoneinfo
//   TZ="/etc/zones/paris"       that zone file
//   TZ="CET-1CEST,M3.5.0,M10.5.0/3"  the POSIX rule, when no file has the name
//                               (a dst name without dates takes the US rules)
//
// These are the steps; which of them decides, and under what name, is the
// local zone lookup's (tzlookup). On Windows the system's own zone settings
// decide, and TZ is not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/env/environment.h"
#include "platform/zone/civil.h"
#include "platform/zone/zone.h"

namespace platform::zone {

// The system clock, in seconds since 1970 UTC: past 2038 where time_t has
// 64 bits, as every 32-bit Linux build asks (cmake/Platform.cmake). Each
// system's is in clock_posix.cpp and clock_windows.cpp.
std::int64_t Now();

// The date in zone at instant now.
CivilDate Today(Zone& zone, std::int64_t now);

#ifdef _WIN32

// The zone of the system's settings.
Zone LoadLocal();

#else

// The zone in the file at path; nullopt when there is none to read: no file,
// no access, a directory or device, a file too large or not a zone file. A
// FIFO is never waited on.
std::optional<Zone> ReadZone(const std::string& path);

// The system's zone tree, where the C library looks up zone names: TZDIR
// when set and not empty, else /usr/share/zoneinfo.
std::string SystemZoneTree(const env::Environment& env = env::Process());

// The file the C library reads for TZ's value (its one leading ":" already
// dropped): value itself when absolute, else value in the system's zone tree.
std::string TzFilePath(std::string_view value, const env::Environment& env = env::Process());

// value as a POSIX TZ rule; nullopt when it is none.
std::optional<Zone> TzRule(std::string_view value);

#endif

}  // namespace platform::zone
