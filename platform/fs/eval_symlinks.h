// Resolution of every symbolic link in a path, element by element from the
// left, as the kernel would on a walk through it:
//
//   /etc/localtime -> ../usr/share/zoneinfo/Europe/Berlin
//   EvalSymlinks("/etc/localtime") -> "/usr/share/zoneinfo/Europe/Berlin"
//
// On Windows "/" and "\" both separate, a path may start with a drive ("C:")
// or share ("\\host\share"), links are symbolic links and junctions, and the
// result is written with "\": "/usr/share/zoneinfo" -> "\usr\share\zoneinfo".
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace platform::fs {

// More links than this on one walk is taken for a loop.
inline constexpr int kMaxLinks = 255;

// The path with every link replaced by its target and cleaned. A relative
// target stands in for the link's own element, an absolute one starts again
// at the root; a relative path stays relative unless a target is absolute.
// "" gives ".". Errors: "lstat PATH: <reason>" for an element that cannot be
// examined (PATH is the walk so far), "not a directory" for an element before
// the last that is no directory, "too many links" past kMaxLinks.
std::expected<std::string, std::string> EvalSymlinks(std::string_view path);

}  // namespace platform::fs
