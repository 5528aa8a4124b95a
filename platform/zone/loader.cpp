#include "platform/zone/loader.h"

#include <utility>

#include "platform/fs/path.h"
#include "platform/zone/local.h"
#include "platform/zone/tree_release.h"

namespace platform::zone {

namespace {

bool IsRefused(std::string_view name) {
  return name.find("..") != std::string_view::npos || name.front() == '/' || name.front() == '\\';
}

// The zone in the file dir + "/" + name; nullopt when there is no such file.
std::expected<std::optional<Zone>, std::string> LoadZoneFileIn(std::string_view dir,
                                                               std::string_view name) {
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

Loader::Loader(BuiltinDatabase builtin, const env::Environment& env)
    : builtin_(builtin.archive),
      builtin_path_(std::move(builtin.path)),
      builtin_release_(builtin.release),
      builtin_links_(builtin.links),
      env_(env) {}

void Loader::Keep(std::string name, Zone zone) {
  for (auto& [kept_name, kept_zone] : kept_) {
    if (kept_name == name) {
      kept_zone = std::move(zone);
      return;
    }
  }
  kept_.emplace_back(std::move(name), std::move(zone));
}

std::expected<Zone, std::string> Loader::Load(std::string_view name) {
  for (const auto& [kept_name, kept_zone] : kept_) {
    if (kept_name == name) return kept_zone;
  }
  if (name.empty() || name == "UTC") return Zone();
  if (name == "Local") return LoadLocal(env_);
  if (IsRefused(name)) return std::unexpected<std::string>("time: invalid location name");

  std::string error;
  std::expected<std::optional<Zone>, std::string> from_zoneinfo = LoadFromZoneinfo(name);
  if (!from_zoneinfo) {
    error = std::move(from_zoneinfo.error());
  } else if (*from_zoneinfo) {
    return std::move(**from_zoneinfo);
  }
  if (std::optional<Zone> from_tree = LoadFromTree(name)) return std::move(*from_tree);

  // A walk of the directory costs about what reading it whole for an index
  // does, so the index pays only from a few names on.
  if (!builtin_index_ && ++builtin_walks_ > kBuiltinWalks) {
    builtin_index_ = ZipIndex::Read(builtin_, builtin_path_);
  }
  const std::expected<std::optional<std::span<const std::uint8_t>>, std::string> entry =
      !builtin_index_   ? FindZipEntry(builtin_, name, builtin_path_)
      : *builtin_index_ ? (*builtin_index_)->Find(name)
                        : std::unexpected(builtin_index_->error());
  if (entry && *entry) {
    std::expected<Zone, std::string> zone = Zone::FromBytes(**entry);
    if (zone) return zone;
    if (error.empty()) error = std::move(zone.error());
  } else if (!entry && error.empty()) {
    error = entry.error();
  }
  if (!error.empty()) return std::unexpected(std::move(error));
  return std::unexpected("unknown time zone " + std::string(name));
}

std::expected<std::optional<Zone>, std::string> Loader::LoadFromZoneinfo(std::string_view name) {
  if (zoneinfo_ == Zoneinfo::kUnread) {
    const std::optional<std::string_view> value = env_.Get("ZONEINFO");
    if (!value || value->empty()) {
      zoneinfo_ = Zoneinfo::kUnset;
    } else {
      zoneinfo_path_ = *value;
      zoneinfo_ =
          value->size() > 4 && value->ends_with(".zip") ? Zoneinfo::kArchive : Zoneinfo::kDirectory;
    }
  }

  if (zoneinfo_ == Zoneinfo::kUnset) return std::nullopt;
  if (zoneinfo_ == Zoneinfo::kDirectory) {
#ifdef _WIN32
    // Opening such a name opens a device, which can wait for input; it is no
    // zone file.
    if (fs::NamesWindowsDevice(name)) return std::nullopt;
#endif
    return LoadZoneFileIn(zoneinfo_path_, name);
  }

  if (!archive_opened_) {
    archive_ = MappedFile::Open(zoneinfo_path_);
    archive_opened_ = true;
  }
  if (!archive_) return std::unexpected(archive_.error());
  if (!*archive_) return std::nullopt;
  const std::expected<std::optional<std::span<const std::uint8_t>>, std::string> entry =
      FindZipEntry((*archive_)->bytes(), name, zoneinfo_path_);
  if (!entry) return std::unexpected(entry.error());
  if (!*entry) return std::nullopt;
  // The mapping lives only as long as the loader; the zone keeps a copy.
  std::expected<Zone, std::string> zone =
      Zone::FromOwnedBytes(std::vector<std::uint8_t>((*entry)->begin(), (*entry)->end()));
  if (!zone) return std::unexpected(std::move(zone.error()));
  return std::move(*zone);
}

std::optional<Zone> Loader::LoadFromTree([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
  return std::nullopt;
#else
  if (tree_ == Tree::kUnread) {
    tree_ = Tree::kUnused;
    if (!builtin_release_.empty()) {
      tree_path_ = SystemZoneTree(env_);
      const std::optional<std::string> release = TreeRelease(tree_path_);
      if (release && IsNewerRelease(*release, builtin_release_)) tree_ = Tree::kNewer;
    }
  }
  if (tree_ != Tree::kNewer) return std::nullopt;

  // What the tree cannot give, it lacks: no one chose it, so its faults
  // (a folder such as "Europe", a broken file) never stand in a message.
  std::expected<std::optional<Zone>, std::string> zone = LoadZoneFileIn(tree_path_, name);
  if (zone && *zone) return std::move(**zone);
  // Debian keeps the old names of zones apart (tzdata-legacy): they stay
  // the newer zones they name.
  if (const std::optional<std::string_view> target = LinkTarget(builtin_links_, name)) {
    zone = LoadZoneFileIn(tree_path_, *target);
    if (zone && *zone) return std::move(**zone);
  }
  return std::nullopt;
#endif
}

}  // namespace platform::zone
