// Zone data from the file system: a single zone file read whole, or an
// archive mapped into memory. A path that does not exist is no error here
// (nullopt); callers pass over it.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/mapping.h"
#include "platform/zone/zone.h"

namespace platform::zone {

// Larger zone files are refused after their first 4 KiB.
inline constexpr std::int64_t kMaxZoneFileSize = 10485760;

// Errors: "time: file PATH is too large", else the system's reason, as in
// "open PATH: Permission denied" or "read PATH: Is a directory".
std::expected<std::optional<std::vector<std::uint8_t>>, std::string> ReadZoneFile(
    const std::string& path);

// The zone in the file at path. Errors: ReadZoneFile's, and "malformed time
// zone information".
std::expected<std::optional<Zone>, std::string> LoadZoneFile(const std::string& path);

// A file mapped read-only for as long as the object lives.
class MappedFile {
 public:
  // Errors: the system's reason, as in ReadZoneFile.
  static std::expected<std::optional<MappedFile>, std::string> Open(const std::string& path);

  std::span<const std::uint8_t> bytes() const { return mapping_.bytes(); }

 private:
  explicit MappedFile(fs::Mapping mapping) : mapping_(std::move(mapping)) {}

  fs::Mapping mapping_;
};

}  // namespace platform::zone
