// The first line of a short text file, such as the name of a zone in
// /etc/timezone or the release a zone tree states:
//
//   "Europe/Berlin  \r\n..."  -> "Europe/Berlin"
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>

namespace platform::fs {

// Longer first lines are no short text.
inline constexpr std::size_t kMaxFirstLine = 255;

// The line without its line feed and the blanks (spaces, tabs, carriage
// returns) at its end; nullopt when nothing is at path. Errors: the system's,
// as File gives them, and "read PATH: line too long". A FIFO is never
// waited on.
std::expected<std::optional<std::string>, std::string> ReadFirstLine(const std::string& path);

}  // namespace platform::fs
