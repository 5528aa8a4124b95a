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

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fs/eval_symlinks.h"
#include "platform/fs/lstat.h"
#include "platform/fs/path.h"

namespace hox::tzlookup {

// None when no element is "zoneinfo", or nothing below the last one is left.
std::optional<std::string> NameInZoneinfo(std::string_view path);

// The zone a name below posix/ or right/ stands for; none for other names.
std::optional<std::string_view> CivilZoneName(std::string_view name);

// The first name that a link's path spells for which stands holds: the
// resolved path below its last "zoneinfo" element (trees without UCT), then
// each link's own text on the way, likewise (a link to zone files that are
// not installed).
template <std::predicate<const std::string&> Stands>
std::optional<std::string> NameFromLinks(const std::string& path, Stands stands) {
  namespace fs = platform::fs;
  if (const auto absPath = fs::EvalSymlinks(path)) {
    if (auto inTree = NameInZoneinfo(*absPath); inTree && stands(*inTree)) return inTree;
  }
  std::string link = path;
  for (int i = 0; i < fs::kMaxLinks; ++i) {
    std::expected<std::string, std::string> target = fs::native::ReadLink(link);
    if (!target) break;
    if (auto inTree = NameInZoneinfo(*target); inTree && stands(*inTree)) return inTree;
    link = target->starts_with('/') ? std::move(*target) : fs::Join({fs::Dir(link), *target});
  }
  return std::nullopt;
}

}  // namespace hox::tzlookup
