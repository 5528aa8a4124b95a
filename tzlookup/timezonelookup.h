// Finds the IANA name of the zone this computer is set to.
//
// On Windows two sources are tried in turn: the registry's zone key name
// through the table of Windows zone names, then the path that the localtime
// link points to. A directory holding an entry "UCT" is taken as
// the root of a zoneinfo tree, and the name is the path below it:
//
//   /etc/localtime -> /usr/share/zoneinfo/Europe/Berlin   gives "Europe/Berlin"
//   (with /usr/share/zoneinfo/UCT present)
//
// Elsewhere TZ comes first when it names a zone that loads ("Europe/Berlin",
// ":Europe/Berlin", "/usr/share/zoneinfo/Europe/Berlin"). When the localtime
// link gives no name that loads, these are tried, each kept only if it loads:
// the resolved path below its last "zoneinfo" element (trees without UCT);
// the text of each link on the way, likewise (a link to nothing); for
// /etc/localtime, the first line of /etc/timezone; the file's own zone data,
// named "localtime"; and UTC when /etc/localtime is not there at all, as the
// C library takes it. Failing all, the link's own failure stands.
#pragma once

#include <concepts>
#include <expected>
#include <functional>
#include <string>
#include <utility>

#include "platform/registry/registry.h"
#include "platform/zone/loader.h"

namespace hox::tzlookup {

inline constexpr char kDefaultLocaltime[] = "/etc/localtime";

struct Tzlookup {
  std::string localtimePath;  // the localtime link to examine
  std::string tzName;         // the environment variable that may name a zone
  platform::registry::Registry* registry = nullptr;  // none on this system
  // Where names are tried, and where a zone read from the localtime file
  // itself is kept under the name "localtime"; none: the built-in database,
  // which keeps nothing past the call.
  platform::zone::Loader* loader = nullptr;

  // The local zone's name, never empty on success.
  std::expected<std::string, std::string> Local() const;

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

// Tries names with l, which keeps what it loads for later use.
Opt WithLoader(platform::zone::Loader* l);

// A record for the localtime path, reading "TZ" and the system's registry,
// after each opt in the order given.
template <std::invocable<Tzlookup&>... Opts>
Tzlookup New(std::string localtime, const Opts&... opts) {
  Tzlookup t{std::move(localtime), "TZ", platform::registry::System()};
  (opts(t), ...);
  return t;
}

}  // namespace hox::tzlookup
