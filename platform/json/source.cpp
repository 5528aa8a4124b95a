/*
 * Hands out bytes from an open file or from a view of memory that shrinks with each read.
 */
#include "platform/json/source.h"

#include <algorithm>

#include "platform/fs/file.h"

namespace platform::json {

std::expected<std::size_t, std::string> FileSource::Read(std::span<char> buf) {
  return file_.Read(buf);
}

std::expected<std::size_t, std::string> MemorySource::Read(std::span<char> buf) {
  ++reads_;
  // An exhausted view gives 0, the end of input.
  const std::size_t n = std::min({buf.size(), rest_.size(), max_chunk_});
  std::copy_n(rest_.data(), n, buf.data());
  rest_.remove_prefix(n);
  return n;
}

}  // namespace platform::json
