/*
 * Asks the system once, following links, and uses errno to tell a missing entry from other
 * failures.
 */
#include "platform/fs/stat.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform::fs {

PathStatus Stat(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return PathStatus::kExists;
  return errno == ENOENT ? PathStatus::kNotExist : PathStatus::kError;
}

}  // namespace platform::fs
