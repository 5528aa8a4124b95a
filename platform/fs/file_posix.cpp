/*
 * Opens, reads, sizes and closes descriptors for File on POSIX. The open and read helpers retry
 * calls that a signal interrupted and leave the reason in errno, which the methods put into a
 * message before another call can change it. Open and OpenIfExists share one helper and differ in
 * how they take ENOENT and ENOTDIR.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/file.h"
#include "platform/fs/path_error.h"

namespace platform::fs {

namespace {

// The descriptor, or -1 with errno set.
int OpenDescriptor(const std::string& path, File::Wait wait) {
  // No file has a NUL in its name; the system would see a shorter path.
  if (path.find('\0') != std::string::npos) {
    // OpenIfExists takes ENOENT as nothing there, so such a path gives nullopt, while Open reports
    // it.
    errno = ENOENT;
    return -1;
  }
  // With O_NONBLOCK a FIFO opens at once even without a writer.
  const int flags = O_RDONLY | O_CLOEXEC | (wait == File::Wait::kNo ? O_NONBLOCK : 0);
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Bytes read, or -1 with errno set; a signal is no failure.
ssize_t ReadOnce(int fd, std::span<char> buf) {
  ssize_t n;
  do {
    n = ::read(fd, buf.data(), buf.size());
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

std::expected<File, std::string> File::Open(const std::string& path, Wait wait) {
  const int fd = OpenDescriptor(path, wait);
  if (fd < 0) return std::unexpected(PathError("open", path, errno));
  return File(fd, path);
}

std::expected<std::optional<File>, std::string> File::OpenIfExists(const std::string& path,
                                                                   Wait wait) {
  const int fd = OpenDescriptor(path, wait);
  if (fd >= 0) return File(fd, path);
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  return std::unexpected(PathError("open", path, errno));
}

void File::Close() {
  // The exchange marks the object closed, so a second Close can't hit a descriptor number reused
  // since.
  if (handle_ != kClosed) ::close(static_cast<int>(std::exchange(handle_, kClosed)));
}

std::expected<std::size_t, std::string> File::Read(std::span<char> buf) {
  const ssize_t n = ReadOnce(static_cast<int>(handle_), buf);
  if (n < 0) return std::unexpected(PathError("read", path_, errno));
  return static_cast<std::size_t>(n);
}

std::expected<std::uint64_t, std::string> File::Size() const {
  struct stat status;
  if (::fstat(static_cast<int>(handle_), &status) != 0) {
    return std::unexpected(PathError("read", path_, errno));
  }
  return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace platform::fs
