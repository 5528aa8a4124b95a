#include "platform/zone/zone_source.h"

#include <utility>
#include <vector>

#include "platform/fs/path.h"
#include "platform/zone/local.h"
#include "platform/zone/tree_release.h"

namespace platform::zone {

namespace {

// The zone in the file dir + "/" + name; nullopt when there is no such file.
Found LoadZoneFileIn(std::string_view dir, std::string_view name) {
  std::string path(dir);
  path += '/';
  path += name;
  return LoadZoneFile(path);
}

#ifndef _WIN32

// The target of name in links, lines of "NAME TARGET"; nullopt when name is
// no link there.
std::optional<std::string_view> LinkTarget(std::string_view links, std::string_view name) {
  while (!links.empty()) {
    const std::size_t end = links.find('\n');
    const std::string_view line = links.substr(0, end);
    links.remove_prefix(end == std::string_view::npos ? links.size() : end + 1);
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ' ') {
      return line.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

#endif

}  // namespace

Found ZoneinfoSource::Find(std::string_view name) {
  if (kind_ == Kind::kUnread) {
    const std::optional<std::string_view> value = env_.Get("ZONEINFO");
    if (!value || value->empty()) {
      kind_ = Kind::kUnset;
    } else {
      path_ = *value;
      kind_ = value->size() > 4 && value->ends_with(".zip") ? Kind::kArchive : Kind::kDirectory;
    }
  }

  if (kind_ == Kind::kUnset) return std::nullopt;
  if (kind_ == Kind::kDirectory) {
#ifdef _WIN32
    // Opening such a name opens a device, which can wait for input; it is no
    // zone file.
    if (fs::NamesWindowsDevice(name)) return std::nullopt;
#endif
    return LoadZoneFileIn(path_, name);
  }

  if (!archive_opened_) {
    archive_ = MappedFile::Open(path_);
    archive_opened_ = true;
  }
  if (!archive_) return std::unexpected(archive_.error());
  if (!*archive_) return std::nullopt;
  const std::expected<std::optional<std::span<const std::uint8_t>>, std::string> entry =
      FindZipEntry((*archive_)->bytes(), name, path_);
  if (!entry) return std::unexpected(entry.error());
  if (!*entry) return std::nullopt;
  // The mapping lives only as long as the loader; the zone keeps a copy.
  std::expected<Zone, std::string> zone =
      Zone::FromOwnedBytes(std::vector<std::uint8_t>((*entry)->begin(), (*entry)->end()));
  if (!zone) return std::unexpected(std::move(zone.error()));
  return std::move(*zone);
}

Found SystemTreeSource::Find([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
  return std::nullopt;  // Windows has no zone tree
#else
  if (state_ == State::kUnread) {
    state_ = State::kUnused;
    if (!release_.empty()) {
      path_ = SystemZoneTree(env_);
      const std::optional<std::string> release = TreeRelease(path_);
      if (release && IsNewerRelease(*release, release_)) state_ = State::kNewer;
    }
  }
  if (state_ != State::kNewer) return std::nullopt;

  // What the tree cannot give, it lacks: no one chose it, so its faults
  // (a folder such as "Europe", a broken file) never stand in a message.
  Found zone = LoadZoneFileIn(path_, name);
  if (zone && *zone) return zone;
  // Debian keeps the old names of zones apart (tzdata-legacy): they stay
  // the newer zones they name.
  if (const std::optional<std::string_view> target = LinkTarget(links_, name)) {
    zone = LoadZoneFileIn(path_, *target);
    if (zone && *zone) return zone;
  }
  return std::nullopt;
#endif
}

Found ArchiveSource::Find(std::string_view name) {
  // A walk of the directory costs about what reading it whole for an index
  // does, so the index pays only from a few names on.
  if (!index_ && ++walks_ > kWalks) index_ = ZipIndex::Read(archive_, path_);
  const std::expected<std::optional<std::span<const std::uint8_t>>, std::string> entry =
      !index_   ? FindZipEntry(archive_, name, path_)
      : *index_ ? (*index_)->Find(name)
                : std::unexpected(index_->error());
  if (!entry) return std::unexpected(entry.error());
  if (!*entry) return std::nullopt;
  std::expected<Zone, std::string> zone = Zone::FromBytes(**entry);
  if (!zone) return std::unexpected(std::move(zone.error()));
  return std::move(*zone);
}

}  // namespace platform::zone
