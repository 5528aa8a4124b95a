// The steps that read the same on every system; each system's Local is in
// timezonelookup_posix.cpp or timezonelookup_windows.cpp.
#include "tzlookup/timezonelookup.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs/eval_symlinks.h"
#include "platform/fs/path.h"
#include "platform/fs/stat.h"

namespace hox::tzlookup {

namespace fs = platform::fs;

Opt WithRegistry(platform::registry::Registry* r) {
  return [r](Tzlookup& t) { t.registry = r; };
}

Opt WithEnvironment(const platform::env::Environment& e) {
  return [&e](Tzlookup& t) { t.env = &e; };
}

std::string Tzlookup::checkTZ() const { return std::string(env->Get(tzName.c_str()).value_or("")); }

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

Tzlookup::Clock Tzlookup::Decide(platform::zone::Loader& zones) const {
  Clock clock{Local(zones), {}};
  std::expected<platform::zone::Zone, std::string> zone =
      clock.name ? zones.Load(*clock.name) : std::unexpected(clock.name.error());
  clock.zone = zone ? std::move(*zone) : Undecided();
  zones.Keep("Local", clock.zone);
  return clock;
}

}  // namespace hox::tzlookup
