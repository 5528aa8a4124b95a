#include "tzlookup/zoneinfo_name.h"

#include <algorithm>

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
      below.remove_prefix(std::min(below.find_first_not_of('/'), below.size()));
      std::string name = platform::fs::Clean(below);
      // Nothing below the element, or a climb out of the tree, names no zone in it.
      if (name == "." || name == ".." || name.starts_with("../")) return std::nullopt;
      return name;
    }
    if (at == 0) return std::nullopt;
    from = at - 1;
  }
}

std::optional<std::string_view> CivilZoneName(std::string_view name) {
  for (const std::string_view folder : {"posix/", "right/"}) {
    if (name.size() > folder.size() && name.starts_with(folder)) return name.substr(folder.size());
  }
  return std::nullopt;
}

}  // namespace hox::tzlookup
