#include "platform/zone/zip_reader.h"

#include <cstring>

#include "platform/zone/bytes.h"

namespace platform::zone {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;

std::string Corrupt(std::string_view path) { return "corrupt zip file " + std::string(path); }

}  // namespace

std::expected<std::optional<std::span<const std::uint8_t>>, std::string> FindZipEntry(
    std::span<const std::uint8_t> archive, std::string_view name, std::string_view path) {
  const std::size_t size = archive.size();
  if (size < kEndSize) return std::unexpected(Corrupt(path));
  const std::uint8_t* const base = archive.data();
  const std::uint8_t* end_record = base + size - kEndSize;
  if (LoadLe32(end_record) != kEndSignature || LoadLe16(end_record + 20) != 0) {
    return std::unexpected(Corrupt(path));
  }
  const std::size_t directory_size = LoadLe32(end_record + 12);
  const std::size_t directory_offset = LoadLe32(end_record + 16);
  const std::size_t directory_room = size - kEndSize;
  if (directory_offset > directory_room || directory_size > directory_room - directory_offset) {
    return std::unexpected(Corrupt(path));
  }

  // A linear walk: the records have variable length. Lengths are compared
  // before bytes, so most records cost a few loads. The directory's size
  // bounds the walk; the entry count of the end record adds nothing to it.
  const std::uint8_t* p = base + directory_offset;
  const std::uint8_t* const directory_end = p + directory_size;
  while (static_cast<std::size_t>(directory_end - p) >= kDirectoryHeaderSize) {
    if (LoadLe32(p) != kDirectorySignature) return std::unexpected(Corrupt(path));
    const std::size_t name_size = LoadLe16(p + 28);
    const std::size_t record_size =
        kDirectoryHeaderSize + name_size + LoadLe16(p + 30) + LoadLe16(p + 32);
    if (static_cast<std::size_t>(directory_end - p) < record_size) {
      return std::unexpected(Corrupt(path));
    }
    const std::uint8_t* entry_name = p + kDirectoryHeaderSize;
    if (name_size == name.size() &&
        (name_size == 0 || (entry_name[0] == static_cast<std::uint8_t>(name[0]) &&
                            std::memcmp(entry_name, name.data(), name_size) == 0))) {
      if (LoadLe16(p + 10) != 0) {
        return std::unexpected("unsupported compression for " + std::string(name) + " in " +
                               std::string(path));
      }
      const std::size_t stored_size = LoadLe32(p + 20);
      const std::size_t local_offset = LoadLe32(p + 42);
      if (stored_size != LoadLe32(p + 24) || local_offset > size ||
          size - local_offset < kLocalHeaderSize) {
        return std::unexpected(Corrupt(path));
      }
      const std::uint8_t* local = base + local_offset;
      if (LoadLe32(local) != kLocalSignature) return std::unexpected(Corrupt(path));
      const std::size_t data_offset =
          local_offset + kLocalHeaderSize + LoadLe16(local + 26) + LoadLe16(local + 28);
      if (data_offset > size || size - data_offset < stored_size) {
        return std::unexpected(Corrupt(path));
      }
      return std::span<const std::uint8_t>(base + data_offset, stored_size);
    }
    p += record_size;
  }
  if (p != directory_end) return std::unexpected(Corrupt(path));
  return std::nullopt;
}

}  // namespace platform::zone
