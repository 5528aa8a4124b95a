#include "platform/zone/zone_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/fs/file.h"

namespace platform::zone {

std::expected<std::optional<std::vector<std::uint8_t>>, std::string> ReadZoneFile(
    const std::string& path) {
  // A FIFO must not stall the run.
  std::expected<std::optional<fs::File>, std::string> opened =
      fs::File::OpenIfExists(path, fs::File::Wait::kNo);
  if (!opened) return std::unexpected(std::move(opened.error()));
  if (!*opened) return std::nullopt;
  fs::File& file = **opened;
  const auto read_up_to = [&file](std::uint8_t* buffer, std::size_t size) {
    return file.ReadFull({reinterpret_cast<char*>(buffer), size});
  };

  // Nearly every zone file fits on the stack and ends before it is full, so
  // its size is never asked. A directory fails at the first read.
  std::array<std::uint8_t, 4096> small;
  std::expected<std::size_t, std::string> filled = read_up_to(small.data(), small.size());
  if (!filled) return std::unexpected(std::move(filled.error()));
  if (*filled < small.size()) {
    return std::vector<std::uint8_t>(small.data(), small.data() + *filled);
  }

  // A larger file is read up to the size it has now.
  const std::expected<std::uint64_t, std::string> size = file.Size();
  if (!size) return std::unexpected(size.error());
  if (*size > static_cast<std::uint64_t>(kMaxZoneFileSize)) {
    return std::unexpected("time: file " + path + " is too large");
  }
  std::vector<std::uint8_t> data(std::max(static_cast<std::size_t>(*size), small.size()));
  std::copy(small.begin(), small.end(), data.begin());
  const std::expected<std::size_t, std::string> rest =
      read_up_to(data.data() + small.size(), data.size() - small.size());
  if (!rest) return std::unexpected(rest.error());
  data.resize(small.size() + *rest);
  return data;
}

std::expected<std::optional<Zone>, std::string> LoadZoneFile(const std::string& path) {
  std::expected<std::optional<std::vector<std::uint8_t>>, std::string> data = ReadZoneFile(path);
  if (!data) return std::unexpected(std::move(data.error()));
  if (!*data) return std::nullopt;
  std::expected<Zone, std::string> zone = Zone::FromOwnedBytes(std::move(**data));
  if (!zone) return std::unexpected(std::move(zone.error()));
  return std::move(*zone);
}

std::expected<std::optional<MappedFile>, std::string> MappedFile::Open(const std::string& path) {
  std::expected<std::optional<fs::File>, std::string> opened =
      fs::File::OpenIfExists(path, fs::File::Wait::kNo);
  if (!opened) return std::unexpected(std::move(opened.error()));
  if (!*opened) return std::nullopt;
  // The file is closed here; the mapping stays.
  std::expected<fs::Mapping, std::string> mapping = fs::Mapping::Map(**opened);
  if (!mapping) return std::unexpected(std::move(mapping.error()));
  return MappedFile(std::move(*mapping));
}

}  // namespace platform::zone
