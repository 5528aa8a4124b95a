// What a walk through a path needs from the system, one element at a time:
// what the element is, without following it, and how paths are written
// there. EvalSymlinks walks with it, and the computer's zone looks at the
// links it passes.
//
//   Lstat("/etc/localtime")    -> Kind::kLink
//   ReadLink("/etc/localtime") -> "../usr/share/zoneinfo/UTC"
//   VolumeLength("C:\\Windows") -> 2 (on Windows; always 0 on POSIX)
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/path_error.h"
#endif

namespace platform::fs::native {

enum class Kind { kDirectory, kLink, kOther };

// Errors: "lstat PATH: REASON"; on Windows, where telling a link from other
// reparse points takes reading it, also "readlink PATH: REASON".
#ifdef _WIN32
std::expected<Kind, std::string> Lstat(const std::string& path);
#else
// Inline: the walk makes one call per element.
inline std::expected<Kind, std::string> Lstat(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::unexpected(PathError("lstat", path, errno));
  return S_ISLNK(st.st_mode) ? Kind::kLink : S_ISDIR(st.st_mode) ? Kind::kDirectory : Kind::kOther;
}
#endif

// A link's target as written. Errors: "readlink PATH: REASON".
#ifdef _WIN32
std::expected<std::string, std::string> ReadLink(const std::string& path);
#else
inline std::expected<std::string, std::string> ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return std::unexpected(PathError("readlink", path, errno));
    // A full buffer may mean the target was cut short.
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}
#endif

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }
inline std::size_t FindSeparator(std::string_view path, std::size_t pos) {
  return path.find_first_of("\\/", pos);
}
// The drive ("C:") or share ("\\host\share") that path starts with.
std::size_t VolumeLength(std::string_view path);
#else
inline constexpr char kSeparator = '/';
constexpr bool IsSeparator(char c) { return c == '/'; }
inline std::size_t FindSeparator(std::string_view path, std::size_t pos) {
  return path.find('/', pos);
}
constexpr std::size_t VolumeLength(std::string_view) { return 0; }
#endif

}  // namespace platform::fs::native
