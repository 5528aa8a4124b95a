/*
 * Resolves a zone name in fixed order: kept zones, then the rules for UTC and refused names, then
 * the three sources until one has the zone. A source's failure does not end the search.
 */
#include "platform/zone/loader.h"

#include <array>
#include <utility>

namespace platform::zone {

namespace {

bool IsRefused(std::string_view name) {
  // front() needs a non-empty name; Load has already returned for the empty one.
  return name.find("..") != std::string_view::npos || name.front() == '/' || name.front() == '\\';
}

}  // namespace

Loader::Loader(BuiltinDatabase builtin, const env::Environment& env)
    : zoneinfo_(env),
      tree_(env, builtin.release, builtin.links),
      builtin_(builtin.archive, std::move(builtin.path)) {}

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
  if (IsRefused(name)) return std::unexpected<std::string>("time: invalid location name");

  std::string error;
  for (ZoneSource* source : std::array<ZoneSource*, 3>{&zoneinfo_, &tree_, &builtin_}) {
    Found found = source->Find(name);
    if (!found) {
      // Only the first failure is kept, so a later source cannot replace its message; a zone found
      // later discards it.
      if (error.empty()) error = std::move(found.error());
    } else if (*found) {
      return std::move(**found);
    }
  }
  if (!error.empty()) return std::unexpected(std::move(error));
  return std::unexpected("unknown time zone " + std::string(name));
}

}  // namespace platform::zone
