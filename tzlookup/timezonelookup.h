// Finds the IANA name of the zone this computer is set to. Two sources are
// tried in turn: the Windows registry's zone key name through the table in
// windows.h, then the path that the localtime link points to. A directory
// holding an entry "UCT" is taken as the root of a zoneinfo tree, and the
// name is the path below it:
//
//   /etc/localtime -> /usr/share/zoneinfo/Europe/Berlin   gives "Europe/Berlin"
//   (with /usr/share/zoneinfo/UCT present)
//
// The name is not checked against the zone database here.
#pragma once

#include <concepts>
#include <expected>
#include <functional>
#include <string>
#include <utility>

#include "platform/registry/registry.h"

namespace hox::tzlookup {

struct Tzlookup {
  std::string localtimePath;  // the localtime link to examine
  std::string tzName;         // the environment variable that may name a zone
  platform::registry::Registry* registry = nullptr;  // none on this system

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

// A record for the localtime path, reading "TZ" and the system's registry,
// after each opt in the order given.
template <std::invocable<Tzlookup&>... Opts>
Tzlookup New(std::string localtime, const Opts&... opts) {
  Tzlookup t{std::move(localtime), "TZ", platform::registry::System()};
  (opts(t), ...);
  return t;
}

}  // namespace hox::tzlookup
