#include "platform/user/passwd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace platform::user {

namespace {

// The uid field as a number; nullopt unless it is plain decimal digits that
// unsigned long holds (ten digits overflow it where it has 32 bits).
std::optional<unsigned long> ParseId(std::string_view field) {
  if (field.empty() || field.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > std::numeric_limits<unsigned long>::max()) return std::nullopt;
  return static_cast<unsigned long>(value);
}

}  // namespace

std::optional<std::string> HomeFromPasswd(std::string_view contents, unsigned long uid) {
  while (!contents.empty()) {
    const std::size_t eol = contents.find('\n');
    std::string_view line = contents.substr(0, eol);
    contents.remove_prefix(eol == std::string_view::npos ? contents.size() : eol + 1);
    // As the C library reads the file: leading blanks go, and what is then
    // empty or starts with "#" is no entry.
    line.remove_prefix(std::min(line.find_first_not_of(" \t\v\f\r"), line.size()));
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('+') || line.starts_with('-')) return std::nullopt;

    // name, password, uid, gid, comment, home; the shell is the rest.
    std::array<std::string_view, 6> fields;
    std::size_t count = 0;
    while (count < fields.size()) {
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) break;
      fields[count++] = line.substr(0, colon);
      line.remove_prefix(colon + 1);
    }
    if (count < fields.size() || fields[0].empty()) continue;
    if (ParseId(fields[2]) == uid && ParseId(fields[3])) return std::string(fields[5]);
  }
  return std::nullopt;
}

std::optional<std::string> HomeFromPasswdFile(const char* path, unsigned long uid) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  // Read whole into a buffer that is not cleared first: the file overwrites it.
  std::size_t room = 8192;
  auto contents = std::make_unique_for_overwrite<char[]>(room);
  std::size_t filled = 0;
  for (;;) {
    if (filled == room) {
      auto larger = std::make_unique_for_overwrite<char[]>(room * 2);
      std::memcpy(larger.get(), contents.get(), filled);
      contents = std::move(larger);
      room *= 2;
    }
    const ssize_t n = ::read(fd, contents.get() + filled, room - filled);
    if (n <= 0) {
      ::close(fd);
      if (n < 0) return std::nullopt;
      break;
    }
    filled += static_cast<std::size_t>(n);
  }
  return HomeFromPasswd(std::string_view(contents.get(), filled), uid);
}

}  // namespace platform::user
