// Finds the IANA name of the zone this computer is set to; Decide makes that
// the run's one reading of the computer's clock.
//
// On Windows two sources are tried in turn: the registry's zone key name
// through the table of Windows zone names, then the path that the localtime
// link points to. A directory holding an entry "UCT" is taken as
// the root of a zoneinfo tree, and the name is the path below it:
//
//   /etc/localtime -> /usr/share/zoneinfo/Europe/Berlin   gives "Europe/Berlin"
//   (with /usr/share/zoneinfo/UCT present)
//
// Elsewhere the first column shows the clock the C library shows, under the
// zone's name where one can be known, else "localtime". TZ, when set, decides
// alone: a name the sources load; else the file the C library reads (named by
// its path below "zoneinfo", or by the relative name); else a POSIX rule;
// else UTC. Without TZ, a name read off the localtime link (the walk above,
// then the path below a "zoneinfo" element, of the target or of any link on
// the way) stands when it loads and the file the link reaches, if that is a
// zone file, keeps the same clock. Otherwise the file's own zone, under the
// name in /etc/timezone when that zone keeps its clock ("Local" never: it is
// the word for the zone looked for); with no zone file to read, UTC, as the C
// library takes it. Only a localtime path given by the user keeps the walk's
// failure. A name below posix/ or right/, in TZ or read off the link, is the
// zone of the rest of the name where the sources have it.
//
//   /etc/localtime -> /usr/share/zoneinfo/Etc/UTC, with Berlin's zone file
//   mounted there (docker run -v /etc/localtime:/etc/localtime)   gives "localtime"
#pragma once

#include <concepts>
#include <expected>
#include <functional>
#include <string>
#include <utility>

#include "platform/env/environment.h"
#include "platform/registry/registry.h"
#include "platform/zone/loader.h"
#include "platform/zone/zone.h"

namespace hox::tzlookup {

inline constexpr char kDefaultLocaltime[] = "/etc/localtime";

struct Tzlookup {
  std::string localtimePath;  // the localtime link to examine
  std::string tzName;         // the environment variable that may name a zone
  platform::registry::Registry* registry = nullptr;  // none on this system
  const platform::env::Environment* env = nullptr;   // where tzName is read

  // The local zone's name, never empty on success. Names are tried with
  // zones, which keeps the zone found under the name returned, also where
  // only a file or a rule gives it.
  std::expected<std::string, std::string> Local(platform::zone::Loader& zones) const;

  // The computer's clock, decided once a run: Local's answer, and the zone
  // that today's date and the name "Local" take from it.
  struct Clock {
    std::expected<std::string, std::string> name;
    platform::zone::Zone zone;
  };
  Clock Decide(platform::zone::Loader& zones) const;
  // The clock where Local gives no zone: UTC, as the C library takes it; on
  // Windows the system's own settings.
  static platform::zone::Zone Undecided();

  // The steps of Local, each usable on its own.

  // The value of the variable named by tzName, "" when unset.
  std::string checkTZ() const;
  // The zone mapped to the registry's zone key name, as it is or with
  // " Standard Time" appended; "" when the table has neither or there is no
  // registry.
  std::expected<std::string, std::string> checkWindows() const;
  // The zone name read off the path of localtimePath's final target.
  std::expected<std::string, std::string> checkLocaltime() const;
};

// Adjusts a lookup record as it is built.
using Opt = std::function<void(Tzlookup&)>;

// Reads the registry through r instead of the system's (nullptr: none).
Opt WithRegistry(platform::registry::Registry* r);

// Reads variables from e instead of the process's environment; e must
// outlive the record.
Opt WithEnvironment(const platform::env::Environment& e);

// A record for the localtime path, reading "TZ" from the process's
// environment and the system's registry, after each opt in the order given.
template <std::invocable<Tzlookup&>... Opts>
Tzlookup New(std::string localtime, const Opts&... opts) {
  Tzlookup t{std::move(localtime), "TZ", platform::registry::System(), &platform::env::Process()};
  (opts(t), ...);
  return t;
}

}  // namespace hox::tzlookup
