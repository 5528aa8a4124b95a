// Entries of an uncompressed zip archive held in memory: the zone database
// ships as one, with one entry per zone name ("Europe/Berlin").
//
// The archive must end with its 22-byte end record (no archive comment) and
// the entry asked for must be stored, not compressed. Every offset and length
// is checked against the archive before it is used.
#pragma once

#include <cstdint>
#include <expected>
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

}  // namespace platform::zone
