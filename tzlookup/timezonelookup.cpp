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
#include <array>

#include "platform/fs/file.h"
#include "platform/fs/lstat.h"
#include "platform/zone/zone_file.h"
#include "tzlookup/zoneinfo_name.h"
#endif

namespace hox::tzlookup {

namespace fs = platform::fs;
using platform::zone::Loader;

namespace {

#ifndef _WIN32

// Whether name loads; if so, zones keeps it for whoever loads it next.
bool Loads(Loader& zones, const std::string& name) {
  std::expected<platform::zone::Zone, std::string> zone = zones.Load(name);
  if (!zone) return false;
  zones.Keep(name, std::move(*zone));
  return true;
}

// The zone that TZ's value names, when it names one that loads. "Local"
// would name the very zone being looked for.
std::optional<std::string> FromTZ(std::string_view value, Loader& zones) {
  if (value.starts_with(':')) value.remove_prefix(1);
  std::optional<std::string> name;
  if (value.starts_with('/')) {
    name = NameInZoneinfo(value);
  } else if (!value.empty() && value != "Local") {
    name = std::string(value);
  }
  if (name && Loads(zones, *name)) return name;
  return std::nullopt;
}

// The first line of a short text file, blanks at its end dropped; none when
// it cannot be read.
std::optional<std::string> FirstLine(const std::string& path) {
  std::expected<std::optional<fs::File>, std::string> file =
      fs::File::OpenIfExists(path, fs::File::Wait::kNo);
  if (!file || !*file) return std::nullopt;
  std::array<char, 256> buf;
  const std::expected<std::size_t, std::string> n = (*file)->ReadFull(buf);
  if (!n) return std::nullopt;
  std::string_view line(buf.data(), *n);
  line = line.substr(0, line.find('\n'));
  line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
  return std::string(line);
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

std::expected<std::string, std::string> Tzlookup::Local() const {
  std::optional<Loader> builtin;
  Loader& zones = loader != nullptr ? *loader : builtin.emplace(data::BuiltinDatabase());
  if (std::optional<std::string> name = FromTZ(checkTZ(), zones)) return *name;
  auto name = checkWindows();
  if (!name || !name->empty()) return name;

  std::expected<std::string, std::string> found = checkLocaltime();
  if (found && Loads(zones, *found)) return found;

  // The resolved path, then each link's own text, read as paths into a tree.
  if (const auto absPath = fs::EvalSymlinks(localtimePath)) {
    if (auto inTree = NameInZoneinfo(*absPath); inTree && Loads(zones, *inTree)) return *inTree;
  }
  std::string link = localtimePath;
  for (int i = 0; i < fs::kMaxLinks; ++i) {
    std::expected<std::string, std::string> target = fs::native::ReadLink(link);
    if (!target) break;
    if (auto inTree = NameInZoneinfo(*target); inTree && Loads(zones, *inTree)) return *inTree;
    link = target->starts_with('/') ? std::move(*target) : fs::Join({fs::Dir(link), *target});
  }

  const bool system = localtimePath == kDefaultLocaltime;
  // Beside a copied zone file, Debian and others record the zone's name.
  if (system) {
    if (auto named = FirstLine("/etc/timezone"); named && !named->empty() && Loads(zones, *named)) {
      return *named;
    }
  }
  // A copy or a mount of a zone file carries the zone itself.
  if (loader != nullptr) {
    auto data = platform::zone::ReadZoneFile(localtimePath);
    if (data && *data) {
      if (auto zone = platform::zone::Zone::FromOwnedBytes(std::move(**data))) {
        loader->Keep("localtime", std::move(*zone));
        return "localtime";
      }
    }
  }
  // No file at all: the C library takes UTC.
  if (system && fs::StatEntry(localtimePath) == fs::PathStatus::kNotExist) return "UTC";
  return found;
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
