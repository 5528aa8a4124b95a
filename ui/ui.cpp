#include "ui/ui.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

#include "platform/zone/wall_time.h"
#include "platform/zone/zone.h"

namespace hox::ui {

namespace {

constexpr int kHours = 24;

// "00" to "59", so each half of a cell is one copy.
constexpr std::array<char, 120> kTwoDigits = [] {
  std::array<char, 120> digits{};
  for (std::size_t n = 0; n < 60; ++n) {
    digits[2 * n] = static_cast<char>('0' + n / 10);
    digits[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return digits;
}();

// Appends "HH:MM", written in place.
void AppendCell(std::vector<std::string>& cells, const platform::zone::ClockReading& clock) {
  // An empty string has room for five characters in itself: no allocation.
  cells.emplace_back().resize_and_overwrite(5, [&clock](char* cell, std::size_t) {
    const auto hour = static_cast<std::size_t>(clock.hour) * 2;
    const auto minute = static_cast<std::size_t>(clock.minute) * 2;
    cell[0] = kTwoDigits[hour];
    cell[1] = kTwoDigits[hour + 1];
    cell[2] = ':';
    cell[3] = kTwoDigits[minute];
    cell[4] = kTwoDigits[minute + 1];
    return std::size_t{5};
  });
}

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
                                                  std::span<const std::string> locations,
                                                  platform::zone::Loader& loader) {
  // With no base zone there is no day to divide into hours.
  if (locations.empty()) return std::unexpected<std::string>("no timezones to display");

  // A name gives the same zone every time, so each distinct name loads once,
  // in list order: the first name that fails decides the error.
  std::vector<platform::zone::Zone> zones;
  zones.reserve(locations.size());
  std::vector<std::size_t> zone_of(locations.size());
  const std::vector<std::size_t> first = FirstOfEachName(locations);
  for (std::size_t i = 0; i < locations.size(); ++i) {
    if (first[i] < i) {
      zone_of[i] = zone_of[first[i]];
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
