// The configuration record and the file it comes from: one JSON object whose
// member "timezones" lists the zones to show when the command line gives none.
//
//   {"timezones": ["America/New_York", "Asia/Tokyo"]}
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hox::config {

struct Config {
  std::optional<std::string> filepath;  // set only by an option, never by the file
  std::vector<std::string> Timezones;
};

// Adjusts a record before the file is read.
using Option = std::function<void(Config&)>;

// Makes NewConfig read the JSON file at f.
Option WithConfigFile(std::string f);

// An empty record, adjusted by each option in order, then filled from the file
// the options name, if any. Only the file's first value is read; a file
// holding just null gives an empty zone list. Failures read "open PATH:
// REASON", "read PATH: REASON", or the JSON reader's message.
std::expected<Config, std::string> NewConfig(std::span<const Option> options);

}  // namespace hox::config
