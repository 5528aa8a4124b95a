#include "ui/ui.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "data/zoneinfo.h"
#include "platform/zone/wall_time.h"
#include "platform/zone/zone.h"

namespace hox::ui {

namespace {

constexpr int kHours = 24;

// Appends "HH:MM", written in place.
void AppendCell(std::vector<std::string>& cells, const platform::zone::ClockReading& clock) {
  // An empty string has room for five characters in itself: no allocation.
  cells.emplace_back().resize_and_overwrite(5, [&clock](char* cell, std::size_t) {
    cell[0] = static_cast<char>('0' + clock.hour / 10);
    cell[1] = static_cast<char>('0' + clock.hour % 10);
    cell[2] = ':';
    cell[3] = static_cast<char>('0' + clock.minute / 10);
    cell[4] = static_cast<char>('0' + clock.minute % 10);
    return std::size_t{5};
  });
}

// A list up to this long finds repeated names by comparing every pair.
constexpr std::size_t kShortList = 8;

// first[i]: the first position in list order whose name equals locations[i].
// The names are sorted, so that a table of every zone does not compare every
// name with every other.
std::vector<std::size_t> FirstOfEachName(std::span<const std::string> locations) {
  std::vector<std::size_t> order(locations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
    const int c = locations[a].compare(locations[b]);
    return c != 0 ? c < 0 : a < b;
  });
  std::vector<std::size_t> first(locations.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool repeat = k > 0 && locations[order[k]] == locations[order[k - 1]];
    first[order[k]] = repeat ? first[order[k - 1]] : order[k];
  }
  return first;
}

}  // namespace

std::expected<HourRows, std::string> GenerateRows(platform::zone::CivilDate date,
                                                  std::span<const std::string> locations) {
  platform::zone::Loader loader(data::BuiltinZoneinfo(), "zoneinfo.zip (built in)");
  return GenerateRows(date, locations, loader);
}

std::expected<HourRows, std::string> GenerateRows(platform::zone::CivilDate date,
                                                  std::span<const std::string> locations,
                                                  platform::zone::Loader& loader) {
  // With no base zone there is no day to divide into hours.
  if (locations.empty()) return std::unexpected<std::string>("no timezones to display");

  // A name gives the same zone every time, so each distinct name loads once,
  // in list order: the first name that fails decides the error.
  std::vector<platform::zone::Zone> zones;
  zones.reserve(locations.size());
  std::vector<std::size_t> zone_of(locations.size());
  const std::vector<std::size_t> first =
      locations.size() > kShortList ? FirstOfEachName(locations) : std::vector<std::size_t>();
  for (std::size_t i = 0; i < locations.size(); ++i) {
    std::size_t same = 0;
    if (first.empty()) {
      while (same < i && locations[same] != locations[i]) ++same;
    } else {
      same = first[i];
    }
    if (same < i) {
      zone_of[i] = zone_of[same];
      continue;
    }
    std::expected<platform::zone::Zone, std::string> zone = loader.Load(locations[i]);
    if (!zone) return std::unexpected(std::move(zone.error()));
    zone_of[i] = zones.size();
    zones.push_back(std::move(*zone));
  }

  std::vector<std::string> cells;
  cells.reserve(kHours * locations.size());
  for (int hour = 0; hour < kHours; ++hour) {
    const std::int64_t instant = platform::zone::ResolveWallTime(zones[0], {date, hour, 0, 0});
    for (const std::size_t zone : zone_of) {
      AppendCell(cells, platform::zone::ReadClock(zones[zone], instant));
    }
  }
  return HourRows(std::move(cells), locations.size());
}

}  // namespace hox::ui
