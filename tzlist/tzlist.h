// The zone names hox supports: exactly the zones of the built-in database,
// in ascending byte order ("CST6CDT" before "Canada/Atlantic").
#pragma once

#include <array>
#include <string_view>

namespace hox::tzlist {

extern const std::array<std::string_view, 597> Timezones;

}  // namespace hox::tzlist
