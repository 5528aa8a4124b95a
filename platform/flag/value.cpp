/*
 * Turns option texts into stored values. StringValue takes a copy of whatever it is given, while
 * BoolValue goes through ParseBool, which matches whole words from two fixed lists.
 */
#include "platform/flag/value.h"

#include <array>
#include <utility>

namespace platform::flag {

std::expected<bool, std::string> ParseBool(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kOn = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kOff = {"0",     "f",     "F",
                                                           "FALSE", "false", "False"};
  for (std::string_view word : kOn) {
    if (text == word) return true;
  }
  for (std::string_view word : kOff) {
    if (text == word) return false;
  }
  return std::unexpected("parse error");
}

std::expected<void, std::string> StringValue::Set(std::string_view text) {
  text_ = text;
  return {};
}

std::expected<void, std::string> BoolValue::Set(std::string_view text) {
  auto on = ParseBool(text);
  // Leaves before on_ is touched, so a rejected text keeps the previous state.
  if (!on) return std::unexpected(std::move(on.error()));
  on_ = *on;
  return {};
}

}  // namespace platform::flag
