// The places a loader takes zones from, each asked the same question in
// turn (loader.h gives their order and what their answers make):
//
//   ZoneinfoSource    the directory or archive that ZONEINFO names
//   SystemTreeSource  the system's zone tree, where its release is newer
//   ArchiveSource     an archive in memory, such as the built-in database
//
// Each keeps what it has read for the next name.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/env/environment.h"
#include "platform/zone/zip_reader.h"
#include "platform/zone/zone.h"
#include "platform/zone/zone_file.h"

namespace platform::zone {

// A zone lookup result: the zone, nullopt when the source lacks the name, or
// the source's error.
using Found = std::expected<std::optional<Zone>, std::string>;

class ZoneSource {
 public:
  virtual Found Find(std::string_view name) = 0;

 protected:
  ~ZoneSource() = default;
};

// ZONEINFO, read at the first name: a value longer than four characters
// ending in ".zip" names an archive, any other value a directory holding the
// file NAME. A missing file, directory, archive or entry is lacking, not an
// error; so, on Windows, is a name that opens a device there.
class ZoneinfoSource final : public ZoneSource {
 public:
  // env must outlive the source.
  explicit ZoneinfoSource(const env::Environment& env) : env_(env) {}
  Found Find(std::string_view name) override;

 private:
  enum class Kind { kUnread, kUnset, kDirectory, kArchive };

  const env::Environment& env_;
  Kind kind_ = Kind::kUnread;
  std::string path_;
  // The archive, opened at its first use.
  bool archive_opened_ = false;
  std::expected<std::optional<MappedFile>, std::string> archive_ = std::nullopt;
};

// The system's tree (SystemZoneTree), weighed once, at the first name, and
// only against a known release. From a newer tree, the file TREE/NAME, else
// where links makes NAME a link, the file of its target. What the tree
// cannot give it lacks: no one chose it, so it never answers an error.
class SystemTreeSource final : public ZoneSource {
 public:
  // env must outlive the source; release and links are the built-in ones
  // ("2026f"; a line "NAME TARGET" each), and must outlive it too.
  SystemTreeSource(const env::Environment& env, std::string_view release, std::string_view links)
      : env_(env), release_(release), links_(links) {}
  Found Find(std::string_view name) override;

 private:
  enum class State { kUnread, kUnused, kNewer };

  const env::Environment& env_;
  std::string_view release_;
  std::string_view links_;
  State state_ = State::kUnread;
  std::string path_;
};

// An uncompressed zip archive that outlives the source and its zones, one
// entry per name; path names it in messages.
class ArchiveSource final : public ZoneSource {
 public:
  ArchiveSource(std::span<const std::uint8_t> archive, std::string path)
      : archive_(archive), path_(std::move(path)) {}
  Found Find(std::string_view name) override;

 private:
  std::span<const std::uint8_t> archive_;
  std::string path_;
  static constexpr int kWalks = 3;
  int walks_ = 0;
  std::optional<std::expected<ZipIndex, std::string>> index_;
};

}  // namespace platform::zone
