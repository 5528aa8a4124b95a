/*
 * Finds the release a zone tree states and orders two releases. TreeRelease takes a line from one
 * of two files and returns it only if ParseRelease accepts it, the same check IsNewerRelease makes
 * on both its arguments.
 */
#include "platform/zone/tree_release.h"

#include <expected>

#include "platform/fs/first_line.h"

namespace platform::zone {

std::optional<std::string> TreeRelease(const std::string& dir) {
  std::expected<std::optional<std::string>, std::string> line =
      fs::ReadFirstLine(dir + "/tzdata.zi");
  // Views the string held by line, so it is set only once line has its final value.
  std::string_view release;
  if (line && *line) {
    constexpr std::string_view kPrefix = "# version ";
    if (!(*line)->starts_with(kPrefix)) return std::nullopt;
    release = std::string_view(**line).substr(kPrefix.size());
  } else if (line) {
    line = fs::ReadFirstLine(dir + "/+VERSION");
    if (!line || !*line) return std::nullopt;
    release = **line;
  } else {
    return std::nullopt;  // a tzdata.zi that cannot be read states nothing
  }
  if (!ParseRelease(release)) return std::nullopt;
  return std::string(release);
}

bool IsNewerRelease(std::string_view release, std::string_view than) {
  const std::optional<Release> a = ParseRelease(release);
  const std::optional<Release> b = ParseRelease(than);
  if (!a || !b) return false;
  // Four digits each: the text orders the years.
  if (a->year != b->year) return a->year > b->year;
  // In text order a run of letters sorts before its own extension, so "z" is older than "za".
  return a->letters > b->letters;
}

}  // namespace platform::zone
