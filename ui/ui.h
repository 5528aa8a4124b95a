// The body of the hour table: for one date and a list of zones, the wall-clock
// time in every zone at each whole hour of the first zone's day.
//
//   GenerateRows({2024, 1, 15}, {"Europe/Berlin", "America/New_York", "Asia/Tokyo"}, zones)
//     row 0   "00:00" "18:00" "08:00"   (midnight in Berlin is 23:00 UTC)
//     row 1   "01:00" "19:00" "09:00"
//     ...
//     row 23  "23:00" "17:00" "07:00"
//
// On a day with a clock change in the first zone, an hour that the change
// skips resolves by the zone facility's rule (wall_time.h), so two rows can
// show the same instant; there are always 24 rows.
#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/zone/civil.h"
#include "platform/zone/loader.h"

namespace hox::ui {

// One cell per zone of the list, in list order: "HH:MM".
using Row = std::span<const std::string>;

// The rows, kept as one run of cells: one allocation for the whole table.
class HourRows {
 public:
  // cells: row after row, columns cells each.
  HourRows(std::vector<std::string> cells, std::size_t columns)
      : cells_(std::move(cells)), columns_(columns) {}

  std::size_t size() const { return columns_ == 0 ? 0 : cells_.size() / columns_; }
  Row operator[](std::size_t row) const { return Row(cells_).subspan(row * columns_, columns_); }

 private:
  std::vector<std::string> cells_;
  std::size_t columns_;
};

// 24 rows; the error of the first name in list order that fails to load, or
// "no timezones to display" for an empty list. Zones load from loader, the
// run's one.
std::expected<HourRows, std::string> GenerateRows(platform::zone::CivilDate date,
                                                  std::span<const std::string> locations,
                                                  platform::zone::Loader& loader);

}  // namespace hox::ui
