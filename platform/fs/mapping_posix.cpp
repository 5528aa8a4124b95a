/*
 * Maps a file through its open descriptor and unmaps it again.
 */
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/fs/mapping.h"
#include "platform/fs/path_error.h"

namespace platform::fs {

std::expected<Mapping, std::string> Mapping::Map(const File& file) {
  const int fd = static_cast<int>(file.handle_);
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::unexpected(PathError("read", file.path_, errno));
  // Gives a directory the same reason that reading it gives.
  if (S_ISDIR(status.st_mode)) return std::unexpected(PathError("read", file.path_, EISDIR));
  // mmap refuses a length of 0, and the null pointer tells Unmap there is nothing to release.
  if (status.st_size <= 0) return Mapping(nullptr, 0);
  const auto size = static_cast<std::size_t>(status.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) return std::unexpected(PathError("read", file.path_, errno));
  return Mapping(static_cast<const std::uint8_t*>(mapped), size);
}

void Mapping::Unmap() {
  // The members keep their values, so a caller must overwrite them or be the destructor.
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace platform::fs
