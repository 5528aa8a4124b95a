/*
 * Loops over the platform's Read, since one call may return fewer bytes than asked for before the
 * file ends.
 */
#include "platform/fs/file.h"

namespace platform::fs {

std::expected<std::size_t, std::string> File::ReadFull(std::span<char> buf) {
  std::size_t filled = 0;
  while (filled < buf.size()) {
    const std::expected<std::size_t, std::string> n = Read(buf.subspan(filled));
    if (!n) return std::unexpected(n.error());
    if (*n == 0) break;
    filled += *n;
  }
  return filled;
}

}  // namespace platform::fs
