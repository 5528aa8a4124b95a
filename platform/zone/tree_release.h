// Which IANA release a zone tree holds, and which of two releases is newer.
//
// A release is a year and letters: "2026f". Releases compare by year, then by
// the letters: 2026g is newer than 2026f, 2027a than 2026z.
//
// A tree states its release on the first line of tzdata.zi ("# version
// 2026f"), or, without that file, on the first line of +VERSION ("2026f").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::zone {

// The release of the tree at dir; nullopt when neither file is there or the
// line found does not name a release.
std::optional<std::string> TreeRelease(const std::string& dir);

// Whether release is newer than than; false unless both name releases.
bool IsNewerRelease(std::string_view release, std::string_view than);

}  // namespace platform::zone
