// Local where the C library reads TZ and /etc/localtime: the first column
// shows the clock the C library shows, under the zone's name where one can
// be known.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/zoneinfo.h"
#include "platform/fs/first_line.h"
#include "platform/zone/local.h"
#include "platform/zone/same_clock.h"
#include "platform/zone/tree_release.h"
#include "tzlookup/timezonelookup.h"
#include "tzlookup/zoneinfo_name.h"

namespace hox::tzlookup {

namespace {

using platform::zone::Loader;
using platform::zone::Zone;

// A release of the same zone agrees with the built-in one in the years
// before it; another zone mounted in its place does not.
constexpr int kYear = *platform::zone::ReleaseYear(data::kBuiltinRelease);

bool SameClock(Zone& a, Zone& b) { return platform::zone::SameClock(a, b, kYear); }

// The zone of name from the sources, kept for whoever loads it next.
std::optional<Zone> Loaded(Loader& zones, const std::string& name) {
  std::expected<Zone, std::string> zone = zones.Load(name);
  if (!zone) return std::nullopt;
  zones.Keep(name, *zone);
  return std::move(*zone);
}

// A zone the sources have, and the name it goes by.
struct Named {
  std::string name;
  Zone zone;
};

// A name the sources have, a posix/ or right/ name as its zone; nullopt when
// they have neither.
std::optional<Named> SourcesZone(Loader& zones, const std::string& name) {
  if (const std::optional<std::string_view> civil = CivilZoneName(name)) {
    std::string civilName(*civil);
    if (std::optional<Zone> zone = Loaded(zones, civilName)) {
      return Named{std::move(civilName), std::move(*zone)};
    }
  }
  if (std::optional<Zone> zone = Loaded(zones, name)) return Named{name, std::move(*zone)};
  return std::nullopt;
}

// The name of a zone that only a file or a rule gives, as its column heads.
constexpr char kLocaltimeName[] = "localtime";

// TZ's value as the C library reads it, with the sources first for a name:
//
//   "Europe/Paris"                    the zone of that name, as -timezones has it
//   "right/Europe/Paris"              likewise: the tree's posix/ and right/
//                                     folders hold the zones under their names
//   "Mars/Olympus"                    the file under TZDIR or /usr/share/zoneinfo,
//                                     under that name
//   "/usr/share/zoneinfo/Asia/Tokyo"  the name below "zoneinfo", unless the file
//                                     holds another zone
//   "/opt/tz/mine"                    the file, as "localtime"
//   "JST-9"                           the rule, as "localtime"
//   "", ":", anything else            UTC
std::string FromTZ(std::string_view value, Loader& zones, const platform::env::Environment& env) {
  if (value.starts_with(':')) value.remove_prefix(1);
  if (value.empty()) return "UTC";
  const std::string name(value);
  const bool absolute = value.starts_with('/');
  // "Local" would name the very zone being looked for.
  if (!absolute && name != "Local") {
    if (std::optional<Named> known = SourcesZone(zones, name)) return known->name;
  }

  std::optional<Zone> file = platform::zone::ReadZone(platform::zone::TzFilePath(value, env));
  if (!absolute && file) {
    zones.Keep(name, *file);
    return name;
  }
  if (absolute) {
    if (std::optional<std::string> inTree = NameInZoneinfo(value)) {
      std::optional<Named> named = SourcesZone(zones, *inTree);
      if (named && (!file || SameClock(*file, named->zone))) return named->name;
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

}  // namespace

std::expected<std::string, std::string> Tzlookup::Local(Loader& zones) const {
  // 1. TZ, when set, decides alone.
  if (const auto tz = env->Get(tzName.c_str())) return FromTZ(*tz, zones, *env);

  // 2. The registry; there is none here unless a test gives one.
  auto name = checkWindows();
  if (!name || !name->empty()) return name;

  // 3. The localtime file. The C library reads the zone file it reaches; a
  // name read off its path stands when the sources have it and that file, if
  // there is one to read, keeps the same clock.
  std::optional<Zone> file = platform::zone::ReadZone(localtimePath);
  std::optional<Named> found;
  const auto stands = [&](const std::string& candidate) {
    found = SourcesZone(zones, candidate);
    return found && (!file || SameClock(*file, found->zone));
  };
  //  a. the walk up to the directory holding UCT;
  const std::expected<std::string, std::string> walked = checkLocaltime();
  if (walked && stands(*walked)) return found->name;
  //  b. the path below a "zoneinfo" element, of the target or of each link.
  if (NameFromLinks(localtimePath, stands)) return found->name;

  const bool system = localtimePath == kDefaultLocaltime;
  if (file) {
    // 4. The file's own zone, under the name that Debian and others record
    // beside it when that zone keeps the file's clock. "Local" is no zone's
    // name but this program's word for the one being looked for.
    if (system) {
      const auto recorded = platform::fs::ReadFirstLine("/etc/timezone");
      if (recorded && *recorded && !(*recorded)->empty() && **recorded != "Local") {
        const std::string& recordedName = **recorded;
        if (auto zone = zones.Load(recordedName); zone && SameClock(*file, *zone)) {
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

Zone Tzlookup::Undecided() { return Zone(); }

}  // namespace hox::tzlookup
