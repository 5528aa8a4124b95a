// Zone data from the file system: a single zone file read whole, or an
// archive mapped into memory. A path that does not exist is no error here
// (nullopt); callers pass over it.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::zone {

// Larger zone files are refused after their first 4 KiB.
inline constexpr std::int64_t kMaxZoneFileSize = 10485760;

// Errors: "time: file PATH is too large", else the system's reason, as in
// "open PATH: Permission denied" or "read PATH: Is a directory".
std::expected<std::optional<std::vector<std::uint8_t>>, std::string> ReadZoneFile(
    const std::string& path);

// A file mapped read-only for as long as the object lives.
class MappedFile {
 public:
  // Errors: the system's reason, as in ReadZoneFile.
  static std::expected<std::optional<MappedFile>, std::string> Open(const std::string& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform::zone
