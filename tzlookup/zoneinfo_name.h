// The zone name that a path into a zoneinfo tree spells: what follows its
// last element named "zoneinfo", cleaned. Trees are found this way where no
// "UCT" marks their root (Debian 13 ships none), and a link's own text names
// its zone even when the link leads nowhere:
//
//   /usr/share/zoneinfo/Europe/Berlin         -> "Europe/Berlin"
//   ../usr/share/zoneinfo/America/../Asia/Tokyo -> "Asia/Tokyo"
//   /opt/tz/Europe/Berlin                     -> none
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hox::tzlookup {

// None when no element is "zoneinfo", or nothing below the last one is left.
std::optional<std::string> NameInZoneinfo(std::string_view path);

}  // namespace hox::tzlookup
