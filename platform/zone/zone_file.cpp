#include "platform/zone/zone_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/fs/path_error.h"

namespace platform::zone {

namespace {

// The open descriptor, or nullopt when the file does not exist. O_NONBLOCK
// keeps a FIFO from stalling the run; regular files ignore it.
std::expected<std::optional<int>, std::string> OpenForReading(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) return fd;
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  return std::unexpected(fs::PathError("open", path, errno));
}

}  // namespace

std::expected<std::optional<std::vector<std::uint8_t>>, std::string> ReadZoneFile(
    const std::string& path) {
  const std::expected<std::optional<int>, std::string> opened = OpenForReading(path);
  if (!opened) return std::unexpected(opened.error());
  if (!*opened) return std::nullopt;
  const int fd = **opened;

  const auto fail = [&](int error) -> std::unexpected<std::string> {
    ::close(fd);
    return std::unexpected(fs::PathError("read", path, error));
  };
  // Reads into buffer up to size bytes; false when a read fails.
  const auto read_up_to = [fd](std::uint8_t* buffer, std::size_t& filled, std::size_t size) {
    while (filled < size) {
      const ssize_t n = ::read(fd, buffer + filled, size - filled);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    return true;
  };

  // Nearly every zone file fits on the stack and ends before it is full, so
  // its size is never asked. A directory fails at the first read.
  std::array<std::uint8_t, 4096> small;
  std::size_t filled = 0;
  if (!read_up_to(small.data(), filled, small.size())) return fail(errno);
  if (filled < small.size()) {
    ::close(fd);
    return std::vector<std::uint8_t>(small.data(), small.data() + filled);
  }

  // A larger file is read up to the size it has now.
  struct stat status;
  if (::fstat(fd, &status) != 0) return fail(errno);
  if (status.st_size > kMaxZoneFileSize) {
    ::close(fd);
    return std::unexpected("time: file " + path + " is too large");
  }
  std::vector<std::uint8_t> data(std::max(static_cast<std::size_t>(status.st_size), filled));
  std::copy(small.begin(), small.end(), data.begin());
  if (!read_up_to(data.data(), filled, data.size())) return fail(errno);
  ::close(fd);
  data.resize(filled);
  return data;
}

std::expected<std::optional<MappedFile>, std::string> MappedFile::Open(const std::string& path) {
  const std::expected<std::optional<int>, std::string> opened = OpenForReading(path);
  if (!opened) return std::unexpected(opened.error());
  if (!*opened) return std::nullopt;
  const int fd = **opened;

  struct stat status;
  int error = 0;
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  }
  if (error != 0 || status.st_size <= 0) {
    ::close(fd);
    if (error != 0) return std::unexpected(fs::PathError("read", path, error));
    return MappedFile(nullptr, 0);
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  error = errno;
  ::close(fd);
  if (mapped == MAP_FAILED) return std::unexpected(fs::PathError("read", path, error));
  return MappedFile(static_cast<const std::uint8_t*>(mapped), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace platform::zone
