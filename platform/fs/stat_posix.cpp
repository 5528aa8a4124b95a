/*
 * Both answers rest on one stat call; Stat reads errno right after Exists fails, before anything
 * can replace it.
 */
#include "platform/fs/stat.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform::fs {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

PathStatus Stat(const std::string& path) {
  if (Exists(path)) return PathStatus::kExists;
  return errno == ENOENT ? PathStatus::kNotExist : PathStatus::kError;
}

}  // namespace platform::fs
