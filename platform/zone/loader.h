// Loading a zone by name, from the sources in their fixed order:
//
//   ""  and "UTC"     UTC, no source consulted
//   "Local"           the zone the operating system is set to (see local.h)
//   "a..b", "/x", "\x"  refused: "time: invalid location name"
//   any other name    the ZONEINFO directory or archive, then the built-in
//                     archive; the first valid zone file wins
//
// ZONEINFO is read once per loader, at the first name that needs a source. A
// value longer than four characters ending in ".zip" names an archive; any
// other value a directory, where the zone is the file VALUE + "/" + NAME. A
// missing file, directory, archive or entry is passed over; so, on Windows,
// is a name that opens a device there (CON, nul.txt: see fs::NamesWindowsDevice). When no source has
// the zone, the error is the ZONEINFO failure if there was one (dropped when
// the built-in archive has the zone), else "unknown time zone NAME".
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/env/environment.h"
#include "platform/zone/zip_reader.h"
#include "platform/zone/zone.h"
#include "platform/zone/zone_file.h"

namespace platform::zone {

class Loader {
 public:
  // builtin: an uncompressed zip archive of zone files, one entry per zone
  // name, that outlives the loader and its zones; builtin_path names it in
  // messages. Past the first few names looked up there, its directory is
  // read into an index searched by halving: names in ascending byte order
  // are found fastest.
  // env must outlive the loader.
  Loader(std::span<const std::uint8_t> builtin, std::string builtin_path,
         const env::Environment& env = env::Process());

  std::expected<Zone, std::string> Load(std::string_view name);

  // From now on Load(name) gives zone, before any rule or source: a zone
  // already loaded once is not read again, and a zone from elsewhere can
  // have a name of its own.
  void Keep(std::string name, Zone zone);

 private:
  enum class Zoneinfo { kUnread, kUnset, kDirectory, kArchive };

  // A zone from ZONEINFO; nullopt when it lacks the name.
  std::expected<std::optional<Zone>, std::string> LoadFromZoneinfo(std::string_view name);

  std::vector<std::pair<std::string, Zone>> kept_;  // a run keeps one or two
  std::span<const std::uint8_t> builtin_;
  std::string builtin_path_;
  static constexpr int kBuiltinWalks = 3;
  int builtin_walks_ = 0;
  std::optional<std::expected<ZipIndex, std::string>> builtin_index_;
  const env::Environment& env_;
  Zoneinfo zoneinfo_ = Zoneinfo::kUnread;
  std::string zoneinfo_path_;
  // The ZONEINFO archive, opened at its first use.
  bool archive_opened_ = false;
  std::expected<std::optional<MappedFile>, std::string> archive_ = std::nullopt;
};

}  // namespace platform::zone
