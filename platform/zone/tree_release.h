// Which IANA release a zone tree holds, and which of two releases is newer.
//
// A release is a year and letters: "2026f". Releases compare by year, then by
// the letters: 2026g is newer than 2026f, 2027a than 2026z.
//
// A tree states its release on the first line of tzdata.zi ("# version
// 2026f"), or, without that file, on the first line of +VERSION ("2026f").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::zone {

// A release split into its year and letters; nullopt when text is none.
struct Release {
  std::string_view year;
  std::string_view letters;
};

constexpr std::optional<Release> ParseRelease(std::string_view text) {
  constexpr std::size_t kYearDigits = 4;
  if (text.size() <= kYearDigits) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool ok = i < kYearDigits ? c >= '0' && c <= '9' : c >= 'a' && c <= 'z';
    if (!ok) return std::nullopt;
  }
  return Release{text.substr(0, kYearDigits), text.substr(kYearDigits)};
}

// The year of a release, "2026f" gives 2026; nullopt when text is none.
constexpr std::optional<int> ReleaseYear(std::string_view text) {
  const std::optional<Release> release = ParseRelease(text);
  if (!release) return std::nullopt;
  int year = 0;
  for (char c : release->year) year = year * 10 + (c - '0');
  return year;
}

// The release of the tree at dir; nullopt when neither file is there or the
// line found does not name a release.
std::optional<std::string> TreeRelease(const std::string& dir);

// Whether release is newer than than; false unless both name releases.
bool IsNewerRelease(std::string_view release, std::string_view than);

}  // namespace platform::zone
