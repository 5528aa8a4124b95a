// The zone name that a path into a zoneinfo tree spells: what follows its
// last element named "zoneinfo", cleaned. Trees are found this way where no
// "UCT" marks their root (Debian 13 ships none), and a link's own text names
// its zone even when the link leads nowhere:
//
//   /usr/share/zoneinfo/Europe/Berlin         -> "Europe/Berlin"
//   ../usr/share/zoneinfo/America/../Asia/Tokyo -> "Asia/Tokyo"
//   /opt/tz/Europe/Berlin                     -> none
//
// The trees' posix/ and right/ folders hold the same zones, the latter
// counting leap seconds, which a clock of minutes never shows:
//
//   posix/Europe/Berlin, right/Europe/Berlin  -> "Europe/Berlin"
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hox::tzlookup {

// None when no element is "zoneinfo", or nothing below the last one is left.
std::optional<std::string> NameInZoneinfo(std::string_view path);

// The zone a name below posix/ or right/ stands for; none for other names.
std::optional<std::string_view> CivilZoneName(std::string_view name);

// The first name that a link's path spells for which stands holds: the
// resolved path below its last "zoneinfo" element (trees without UCT), then
// each link's own text on the way, likewise (a link to zone files that are
// not installed).
std::optional<std::string> NameFromLinks(const std::string& path,
                                         const std::function<bool(const std::string&)>& stands);

}  // namespace hox::tzlookup
