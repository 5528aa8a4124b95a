#include "platform/zone/zip_reader.h"

#include <cstring>
#include <memory>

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

struct Directory {
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

// The central directory that the end record points to; nullopt when the
// archive does not end in an end record or the directory lies outside it.
std::optional<Directory> FindDirectory(std::span<const std::uint8_t> archive) {
  const std::size_t size = archive.size();
  if (size < kEndSize) return std::nullopt;
  const std::uint8_t* const base = archive.data();
  const std::uint8_t* end_record = base + size - kEndSize;
  if (LoadLe32(end_record) != kEndSignature || LoadLe16(end_record + 20) != 0) return std::nullopt;
  const std::size_t directory_size = LoadLe32(end_record + 12);
  const std::size_t directory_offset = LoadLe32(end_record + 16);
  const std::size_t directory_room = size - kEndSize;
  if (directory_offset > directory_room || directory_size > directory_room - directory_offset) {
    return std::nullopt;
  }
  return Directory{base + directory_offset, base + directory_offset + directory_size};
}

// The size of the directory record at p, which has at least a header's room
// before end; 0 when it is no record or runs past end.
std::size_t RecordSize(const std::uint8_t* p, const std::uint8_t* end) {
  if (LoadLe32(p) != kDirectorySignature) return 0;
  const std::size_t record_size =
      kDirectoryHeaderSize + LoadLe16(p + 28) + LoadLe16(p + 30) + LoadLe16(p + 32);
  return static_cast<std::size_t>(end - p) < record_size ? 0 : record_size;
}

std::string_view RecordName(const std::uint8_t* record) {
  return {reinterpret_cast<const char*>(record + kDirectoryHeaderSize), LoadLe16(record + 28)};
}

// The stored bytes of the entry whose directory record is at record.
std::expected<std::optional<std::span<const std::uint8_t>>, std::string> EntryData(
    std::span<const std::uint8_t> archive, const std::uint8_t* record, std::string_view path) {
  const std::size_t size = archive.size();
  if (LoadLe16(record + 10) != 0) {
    return std::unexpected("unsupported compression for " + std::string(RecordName(record)) +
                           " in " + std::string(path));
  }
  const std::size_t stored_size = LoadLe32(record + 20);
  const std::size_t local_offset = LoadLe32(record + 42);
  if (stored_size != LoadLe32(record + 24) || local_offset > size ||
      size - local_offset < kLocalHeaderSize) {
    return std::unexpected(Corrupt(path));
  }
  const std::uint8_t* local = archive.data() + local_offset;
  if (LoadLe32(local) != kLocalSignature) return std::unexpected(Corrupt(path));
  const std::size_t data_offset =
      local_offset + kLocalHeaderSize + LoadLe16(local + 26) + LoadLe16(local + 28);
  if (data_offset > size || size - data_offset < stored_size) {
    return std::unexpected(Corrupt(path));
  }
  return std::span<const std::uint8_t>(archive.data() + data_offset, stored_size);
}

}  // namespace

std::expected<std::optional<std::span<const std::uint8_t>>, std::string> FindZipEntry(
    std::span<const std::uint8_t> archive, std::string_view name, std::string_view path) {
  const std::optional<Directory> directory = FindDirectory(archive);
  if (!directory) return std::unexpected(Corrupt(path));

  // A linear walk: the records have variable length. Lengths are compared
  // before bytes, so most records cost a few loads. The directory's size
  // bounds the walk; the entry count of the end record adds nothing to it.
  const std::uint8_t* p = directory->begin;
  while (static_cast<std::size_t>(directory->end - p) >= kDirectoryHeaderSize) {
    const std::size_t record_size = RecordSize(p, directory->end);
    if (record_size == 0) return std::unexpected(Corrupt(path));
    const std::size_t name_size = LoadLe16(p + 28);
    const std::uint8_t* entry_name = p + kDirectoryHeaderSize;
    if (name_size == name.size() &&
        (name_size == 0 || (entry_name[0] == static_cast<std::uint8_t>(name[0]) &&
                            std::memcmp(entry_name, name.data(), name_size) == 0))) {
      return EntryData(archive, p, path);
    }
    p += record_size;
  }
  if (p != directory->end) return std::unexpected(Corrupt(path));
  return std::nullopt;
}

std::expected<ZipIndex, std::string> ZipIndex::Read(std::span<const std::uint8_t> archive,
                                                    std::string_view path) {
  const std::optional<Directory> directory = FindDirectory(archive);
  if (!directory) return std::unexpected(Corrupt(path));
  ZipIndex index(archive, path);
  // Records take at least a header's room, which bounds their number. The
  // walk is the whole cost of an index, so it keeps to plain pointers.
  const std::uint8_t* const base = archive.data();
  const std::uint8_t* const end = directory->end;
  const std::uint8_t* p = directory->begin;
  const auto most = static_cast<std::size_t>(end - p) / kDirectoryHeaderSize;
  index.records_ = std::make_unique_for_overwrite<std::size_t[]>(most);
  std::size_t count = 0;
  while (static_cast<std::size_t>(end - p) >= kDirectoryHeaderSize) {
    const std::size_t record_size = RecordSize(p, end);
    if (record_size == 0) return std::unexpected(Corrupt(path));
    index.records_[count++] = static_cast<std::size_t>(p - base);
    p += record_size;
  }
  if (p != end) return std::unexpected(Corrupt(path));
  index.count_ = count;
  return index;
}

std::expected<std::optional<std::span<const std::uint8_t>>, std::string> ZipIndex::Find(
    std::string_view name) const {
  const auto record = [this](std::size_t i) { return archive_.data() + records_[i]; };
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (RecordName(record(mid)) < name) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low < count_ && RecordName(record(low)) == name) {
    return EntryData(archive_, record(low), path_);
  }
  // Halving misses names only in an archive out of order; a walk settles it.
  for (std::size_t i = 0; i < count_; ++i) {
    if (RecordName(record(i)) == name) return EntryData(archive_, record(i), path_);
  }
  return std::nullopt;
}

}  // namespace platform::zone
