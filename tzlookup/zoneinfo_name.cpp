/*
 * Derives zone names from the text of paths. NameInZoneinfo and CivilZoneName look at the string
 * alone, while NameFromLinks reads the file system and hands each path it finds to NameInZoneinfo
 * until a name passes the caller's check.
 */
#include "tzlookup/zoneinfo_name.h"

#include <algorithm>
#include <expected>
#include <utility>

#include "platform/fs/eval_symlinks.h"
#include "platform/fs/lstat.h"
#include "platform/fs/path.h"

namespace hox::tzlookup {

std::optional<std::string> NameInZoneinfo(std::string_view path) {
  constexpr std::string_view kElement = "zoneinfo";
  for (std::size_t from = std::string_view::npos;;) {
    const std::size_t at = path.rfind(kElement, from);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t after = at + kElement.size();
    if ((at == 0 || path[at - 1] == '/') && after < path.size() && path[after] == '/') {
      std::string_view below = path.substr(after);
      // With nothing but slashes left the search gives npos; min turns that into the full length,
      // so below becomes empty.
      below.remove_prefix(std::min(below.find_first_not_of('/'), below.size()));
      std::string name = platform::fs::Clean(below);
      // Nothing below the element, or a climb out of the tree, names no zone in it.
      if (name == "." || name == ".." || name.starts_with("../")) return std::nullopt;
      return name;
    }
    // Here at - 1 would wrap round to npos and start the same search again, without end.
    if (at == 0) return std::nullopt;
    from = at - 1;
  }
}

std::optional<std::string_view> CivilZoneName(std::string_view name) {
  for (const std::string_view folder : {"posix/", "right/"}) {
    // The size must be greater, not equal, so "posix/" alone does not yield an empty name.
    if (name.size() > folder.size() && name.starts_with(folder)) return name.substr(folder.size());
  }
  return std::nullopt;
}

std::optional<std::string> NameFromLinks(const std::string& path,
                                         const std::function<bool(const std::string&)>& stands) {
  namespace fs = platform::fs;
  if (const auto absPath = fs::EvalSymlinks(path)) {
    if (auto inTree = NameInZoneinfo(*absPath); inTree && stands(*inTree)) return inTree;
  }
  std::string link = path;
  // The bound ends the walk when links form a circle.
  for (int i = 0; i < fs::kMaxLinks; ++i) {
    std::expected<std::string, std::string> target = fs::native::ReadLink(link);
    if (!target) break;
    if (auto inTree = NameInZoneinfo(*target); inTree && stands(*inTree)) return inTree;
    // A relative target counts from the folder of its link: "../usr/share/zoneinfo/UTC" read from
    // /etc/localtime leads to /usr/share/zoneinfo/UTC.
    link = target->starts_with('/') ? std::move(*target) : fs::Join({fs::Dir(link), *target});
  }
  return std::nullopt;
}

}  // namespace hox::tzlookup
