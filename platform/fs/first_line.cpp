/*
 * Reads at most one small buffer from the front of a file and cuts the line out of it, whatever
 * the file's size.
 */
#include "platform/fs/first_line.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/fs/file.h"

namespace platform::fs {

std::expected<std::optional<std::string>, std::string> ReadFirstLine(const std::string& path) {
  std::expected<std::optional<File>, std::string> file = File::OpenIfExists(path, File::Wait::kNo);
  if (!file) return std::unexpected(std::move(file.error()));
  if (!*file) return std::nullopt;
  // One byte more than a line may have tells a longer one.
  std::array<char, kMaxFirstLine + 1> buf;
  const std::expected<std::size_t, std::string> n = (*file)->ReadFull(buf);
  if (!n) return std::unexpected(n.error());
  std::string_view line(buf.data(), *n);
  line = line.substr(0, line.find('\n'));
  // A line feed at index 255 leaves 255 bytes, which fit; 256 bytes without one are too many.
  if (line.size() > kMaxFirstLine) return std::unexpected("read " + path + ": line too long");
  // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, leaving it empty.
  line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
  return std::string(line);
}

}  // namespace platform::fs
