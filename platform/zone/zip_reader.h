// Entries of an uncompressed zip archive held in memory: the zone database
// ships as one, with one entry per zone name ("Europe/Berlin").
//
// The archive must end with its 22-byte end record (no archive comment) and
// the entry asked for must be stored, not compressed. Every offset and length
// is checked against the archive before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::zone {

// The stored bytes of the entry whose name equals name byte for byte; nullopt
// when the archive holds no such entry. Errors name the archive by path:
// "corrupt zip file PATH", "unsupported compression for NAME in PATH".
std::expected<std::optional<std::span<const std::uint8_t>>, std::string> FindZipEntry(
    std::span<const std::uint8_t> archive, std::string_view name, std::string_view path);

// The central directory read once, for many lookups. Names are searched by
// halving, so an archive whose names stand in ascending byte order (the
// built-in one) costs a few comparisons a lookup; a name that halving misses
// is looked for record by record, so any order finds every name. Unlike
// FindZipEntry, a damaged record anywhere in the directory fails the whole
// index, and of two entries with one name either may be found.
class ZipIndex {
 public:
  // Errors: "corrupt zip file PATH".
  static std::expected<ZipIndex, std::string> Read(std::span<const std::uint8_t> archive,
                                                   std::string_view path);

  // As FindZipEntry.
  std::expected<std::optional<std::span<const std::uint8_t>>, std::string> Find(
      std::string_view name) const;

 private:
  ZipIndex(std::span<const std::uint8_t> archive, std::string_view path)
      : archive_(archive), path_(path) {}

  std::span<const std::uint8_t> archive_;
  std::string path_;
  std::unique_ptr<std::size_t[]> records_;  // each directory record's offset, in archive order
  std::size_t count_ = 0;
};

}  // namespace platform::zone
