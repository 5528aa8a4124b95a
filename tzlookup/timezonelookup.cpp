#include "tzlookup/timezonelookup.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "data/zoneinfo.h"
#include "platform/env/environment.h"
#include "platform/fs/eval_symlinks.h"
#include "platform/fs/path.h"
#include "platform/fs/stat.h"

#ifndef _WIN32
#include <concepts>

#include "platform/fs/first_line.h"
#include "platform/fs/lstat.h"
#include "platform/zone/local.h"
#include "platform/zone/same_clock.h"
#include "platform/zone/tree_release.h"
#include "tzlookup/zoneinfo_name.h"
#endif

namespace hox::tzlookup {

namespace fs = platform::fs;
using platform::zone::Loader;

namespace {

#ifndef _WIN32

using platform::zone::Zone;

// The zone of name from the sources, kept for whoever loads it next.
std::optional<Zone> Loaded(Loader& zones, const std::string& name) {
  std::expected<Zone, std::string> zone = zones.Load(name);
  if (!zone) return std::nullopt;
  zones.Keep(name, *zone);
  return std::move(*zone);
}

// A release of the same zone agrees with the built-in one in the years
// before it; another zone mounted in its place does not.
bool Agree(const Zone& a, const Zone& b) {
  return platform::zone::SameClock(a, b, *platform::zone::ReleaseYear(data::kBuiltinRelease));
}

// The name of a zone that only a file or a rule gives, as its column heads.
constexpr char kLocaltimeName[] = "localtime";

// TZ's value as the C library reads it, with the sources first for a name:
//
//   "Europe/Paris"                    the zone of that name, as -timezones has it
//   "posix/Asia/Kolkata"              the file under TZDIR or /usr/share/zoneinfo,
//                                     under that name
//   "/usr/share/zoneinfo/Asia/Tokyo"  the name below "zoneinfo", unless the file
//                                     holds another zone
//   "/opt/tz/mine"                    the file, as "localtime"
//   "JST-9"                           the rule, as "localtime"
//   "", ":", anything else            UTC
std::string FromTZ(std::string_view value, Loader& zones) {
  if (value.starts_with(':')) value.remove_prefix(1);
  if (value.empty()) return "UTC";
  const std::string name(value);
  const bool absolute = value.starts_with('/');
  // "Local" would name the very zone being looked for.
  if (!absolute && name != "Local" && Loaded(zones, name)) return name;

  const std::optional<Zone> file = platform::zone::ReadZone(platform::zone::TzFilePath(value));
  if (!absolute && file) {
    zones.Keep(name, *file);
    return name;
  }
  if (absolute) {
    if (std::optional<std::string> inTree = NameInZoneinfo(value)) {
      const std::optional<Zone> named = Loaded(zones, *inTree);
      if (named && (!file || Agree(*file, *named))) return *inTree;
      if (!named && file) {
        zones.Keep(*inTree, *file);
        return *inTree;
      }
    }
  }
  if (file) {
    zones.Keep(kLocaltimeName, *file);
    return kLocaltimeName;
  }
  if (std::optional<Zone> rule = platform::zone::TzRule(value)) {
    zones.Keep(kLocaltimeName, *rule);
    return kLocaltimeName;
  }
  return "UTC";
}

// The first of the names that a link's path spells that passes stands: the
// resolved path below its last "zoneinfo" element (trees without UCT), then
// each link's own text on the way, likewise (a link to zone files that are
// not installed).
template <std::predicate<const std::string&> Stands>
std::optional<std::string> NameFromLinks(const std::string& path, Stands stands) {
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

#endif

}  // namespace

Opt WithRegistry(platform::registry::Registry* r) {
  return [r](Tzlookup& t) { t.registry = r; };
}

Opt WithLoader(Loader* l) {
  return [l](Tzlookup& t) { t.loader = l; };
}

#ifdef _WIN32

// The registry decides, then the localtime link; TZ is no Windows setting,
// and wine passes the host's on.
std::expected<std::string, std::string> Tzlookup::Local() const {
  static_cast<void>(checkTZ());
  auto name = checkWindows();
  if (!name || !name->empty()) return name;
  return checkLocaltime();
}

#else

// The first column shows the clock the C library shows, under the zone's
// name where one can be known.
std::expected<std::string, std::string> Tzlookup::Local() const {
  std::optional<Loader> builtin;
  Loader& zones = loader != nullptr ? *loader : builtin.emplace(data::BuiltinDatabase());
  // 1. TZ, when set, decides alone.
  if (const auto tz = platform::env::Process().Get(tzName.c_str())) return FromTZ(*tz, zones);

  // 2. The registry; there is none here unless a test gives one.
  auto name = checkWindows();
  if (!name || !name->empty()) return name;

  // 3. The localtime file. The C library reads the zone file it reaches; a
  // name read off its path stands when it loads and that file, if there is
  // one to read, keeps the same clock.
  const std::optional<Zone> file = platform::zone::ReadZone(localtimePath);
  const auto stands = [&](const std::string& candidate) {
    const std::optional<Zone> named = Loaded(zones, candidate);
    return named && (!file || Agree(*file, *named));
  };
  //  a. the walk up to the directory holding UCT;
  const std::expected<std::string, std::string> walked = checkLocaltime();
  if (walked && stands(*walked)) return walked;
  //  b. the path below a "zoneinfo" element, of the target or of each link.
  if (std::optional<std::string> fromLinks = NameFromLinks(localtimePath, stands)) {
    return *fromLinks;
  }

  const bool system = localtimePath == kDefaultLocaltime;
  if (file) {
    // 4. The file's own zone, under the name that Debian and others record
    // beside it when that zone keeps the file's clock.
    if (system) {
      const auto recorded = fs::ReadFirstLine("/etc/timezone");
      if (recorded && *recorded && !(*recorded)->empty()) {
        const std::string& recordedName = **recorded;
        if (auto zone = zones.Load(recordedName); zone && Agree(*file, *zone)) {
          zones.Keep(recordedName, *file);
          return recordedName;
        }
      }
    }
    zones.Keep(kLocaltimeName, *file);
    return kLocaltimeName;
  }
  // 5. Nothing to read. The C library takes UTC; a file the user named keeps
  // the walk's answer, a failure included.
  if (system) return "UTC";
  return walked;
}

#endif

std::string Tzlookup::checkTZ() const {
  return std::string(platform::env::Process().Get(tzName.c_str()).value_or(""));
}

std::expected<std::string, std::string> Tzlookup::checkLocaltime() const {
  auto absPath = fs::EvalSymlinks(localtimePath);
  if (!absPath) return std::unexpected(std::move(absPath.error()));

  std::vector<std::string> tzslice{std::string(fs::Base(*absPath))};
  std::string localTimezoneDir = fs::Dir(*absPath);
  const std::ptrdiff_t dirCount = std::ranges::count(localTimezoneDir, '/');
  // Walk up until a directory holds "UCT", the mark of a zoneinfo root. Only
  // "/" separates; a backslash is an ordinary character here.
  for (std::ptrdiff_t i = 1; i < dirCount; ++i) {
    // Given up before looking: a directory with fewer than three "/"
    // (/opt/tz) is never examined.
    if (i + 1 == dirCount) return std::unexpected("Unable to find local timezone");
    if (fs::Stat(fs::Join({localTimezoneDir, "UCT"})) != fs::PathStatus::kNotExist) break;
    tzslice.emplace_back(fs::Base(localTimezoneDir));
    localTimezoneDir = fs::Dir(localTimezoneDir);
  }

  std::string name;
  for (auto it = tzslice.rbegin(); it != tzslice.rend(); ++it) {
    if (it != tzslice.rbegin()) name.push_back('/');
    name += *it;
  }
  return name;
}

}  // namespace hox::tzlookup
