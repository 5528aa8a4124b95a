// Whether a path names something, following links, with "does not exist"
// told apart from every other reason the question has no answer.
#pragma once

#include <string>

namespace platform::fs {

enum class PathStatus {
  kExists,
  kNotExist,  // no such entry
  kError,     // any other failure: no permission, a loop of links, ...
};

PathStatus Stat(const std::string& path);

// Whether the status of path can be queried at all, following links. The
// reason for a failure is not looked at, which spares asking for errno.
bool Exists(const std::string& path);

}  // namespace platform::fs
