// Loading a zone by name, from the sources in their fixed order:
//
//   ""  and "UTC"     UTC, no source consulted
//   "a..b", "/x", "\x"  refused: "time: invalid location name"
//   any other name    the sources of zone_source.h in turn: the ZONEINFO
//                     directory or archive, then the system's zone tree if
//                     its release is newer than the built-in one, then the
//                     built-in archive; the first zone found wins
//
// ZONEINFO is read once per loader, at the first name that needs a source. A
// value longer than four characters ending in ".zip" names an archive; any
// other value a directory, where the zone is the file VALUE + "/" + NAME. A
// missing file, directory, archive or entry is passed over; so, on Windows,
// is a name that opens a device there (CON, nul.txt: see
// fs::NamesWindowsDevice). When no source has the zone, the error is the
// first source's error if there was one (dropped when a later source has
// the zone), else "unknown time zone NAME".
//
// The system's tree is TZDIR, else /usr/share/zoneinfo; Windows has none. Its
// release (tree_release.h) is read once per loader, at the first name that
// reaches it, and only a loader that knows the built-in release weighs it.
// From a newer tree, the zone is the file TREE + "/" + NAME; where the tree
// lacks NAME but the built-in release makes it a link, the file of the link's
// target ("US/Eastern" -> TREE/America/New_York), so that every name of a
// zone shows the tree's data. A name the tree cannot give (a folder such as
// "Europe", a file that is no zone) it lacks: no one chose the tree, so its
// faults never stand in a message.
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
#include "platform/zone/zone.h"
#include "platform/zone/zone_source.h"

namespace platform::zone {

// The built-in database, and what the system's tree is weighed against.
struct BuiltinDatabase {
  // An uncompressed zip archive of zone files, one entry per zone name, that
  // outlives the loader and its zones. Past the first few names looked up
  // there, its directory is read into an index searched by halving: names in
  // ascending byte order are found fastest.
  std::span<const std::uint8_t> archive;
  std::string path;  // names the archive in messages
  // The IANA release the archive holds ("2026f"); without one, the system's
  // tree is never consulted.
  std::string_view release = {};
  // The links of that release, a line "NAME TARGET" each
  // ("US/Eastern America/New_York"); they outlive the loader.
  std::string_view links = {};
};

class Loader {
 public:
  // env must outlive the loader.
  explicit Loader(BuiltinDatabase builtin, const env::Environment& env = env::Process());
  // A loader that never consults the system's tree.
  Loader(std::span<const std::uint8_t> builtin, std::string builtin_path,
         const env::Environment& env = env::Process())
      : Loader(BuiltinDatabase{builtin, std::move(builtin_path)}, env) {}

  std::expected<Zone, std::string> Load(std::string_view name);

  // From now on Load(name) gives zone, before any rule or source: a zone
  // already loaded once is not read again, and a zone from elsewhere can
  // have a name of its own.
  void Keep(std::string name, Zone zone);

 private:
  std::vector<std::pair<std::string, Zone>> kept_;  // a run keeps one or two
  ZoneinfoSource zoneinfo_;
  SystemTreeSource tree_;
  ArchiveSource builtin_;
};

}  // namespace platform::zone
