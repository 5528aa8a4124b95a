#include "platform/zone/tree_release.h"

#include <array>
#include <expected>
#include <utility>

#include "platform/fs/file.h"

namespace platform::zone {

namespace {

struct Release {
  std::string_view year;
  std::string_view letters;
};

std::optional<Release> Parse(std::string_view text) {
  constexpr std::size_t kYearDigits = 4;
  if (text.size() <= kYearDigits) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool ok = i < kYearDigits ? c >= '0' && c <= '9' : c >= 'a' && c <= 'z';
    if (!ok) return std::nullopt;
  }
  return Release{text.substr(0, kYearDigits), text.substr(kYearDigits)};
}

// The first line of the file at path, blanks at its end dropped; nullopt when
// the file is missing, and the empty text when it cannot be read or its
// first line is longer than any release line.
std::optional<std::string> FirstLine(const std::string& path) {
  std::expected<std::optional<fs::File>, std::string> file =
      fs::File::OpenIfExists(path, fs::File::Wait::kNo);
  if (file && !*file) return std::nullopt;
  if (!file) return std::string();
  std::array<char, 64> buf;
  const std::expected<std::size_t, std::string> n = (*file)->ReadFull(buf);
  if (!n) return std::string();
  std::string_view text(buf.data(), *n);
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos && *n == buf.size()) return std::string();
  text = text.substr(0, end);
  text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
  return std::string(text);
}

}  // namespace

std::optional<std::string> TreeRelease(const std::string& dir) {
  std::string_view release;
  std::optional<std::string> line = FirstLine(dir + "/tzdata.zi");
  if (line) {
    constexpr std::string_view kPrefix = "# version ";
    if (!line->starts_with(kPrefix)) return std::nullopt;
    release = std::string_view(*line).substr(kPrefix.size());
  } else {
    line = FirstLine(dir + "/+VERSION");
    if (!line) return std::nullopt;
    release = *line;
  }
  if (!Parse(release)) return std::nullopt;
  return std::string(release);
}

bool IsNewerRelease(std::string_view release, std::string_view than) {
  const std::optional<Release> a = Parse(release);
  const std::optional<Release> b = Parse(than);
  if (!a || !b) return false;
  // Four digits each: the text orders the years.
  if (a->year != b->year) return a->year > b->year;
  return a->letters > b->letters;
}

}  // namespace platform::zone
