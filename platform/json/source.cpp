#include "platform/json/source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs/path_error.h"

namespace platform::json {

std::expected<std::size_t, std::string> FdSource::Read(std::span<char> buf) {
  for (;;) {
    const ssize_t n = ::read(fd_, buf.data(), buf.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    return std::unexpected(fs::PathError("read", path_, errno));
  }
}

std::expected<std::size_t, std::string> MemorySource::Read(std::span<char> buf) {
  ++reads_;
  const std::size_t n = std::min({buf.size(), rest_.size(), max_chunk_});
  std::copy_n(rest_.data(), n, buf.data());
  rest_.remove_prefix(n);
  return n;
}

}  // namespace platform::json
