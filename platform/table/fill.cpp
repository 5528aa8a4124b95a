#include "platform/table/fill.h"

#include "platform/table/white_space.h"

namespace platform::table {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view s, std::size_t i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i - start;
}

}  // namespace

bool IsDecimalNumber(std::string_view text) {
  const std::string_view s = TrimWhiteSpace(text);
  std::size_t i = s.starts_with('-') ? 1 : 0;
  const std::size_t lead = CountDigits(s, i);
  if (lead == 0) return false;
  i += lead;
  if (lead <= 3) {
    // Thousands groups: a "," and exactly three digits each. A longer run of
    // digits could not be followed by a group anyway.
    while (i + 3 < s.size() && s[i] == ',' && IsDigit(s[i + 1]) && IsDigit(s[i + 2]) &&
           IsDigit(s[i + 3])) {
      i += 4;
    }
  }
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  const std::size_t fraction = CountDigits(s, i + 1);
  return fraction > 0 && i + 1 + fraction == s.size();
}

Padding PaddingFor(std::size_t text_width, std::size_t width, Align align) {
  const std::size_t spare = text_width < width ? width - text_width : 0;
  switch (align) {
    case Align::kLeft:
      return {0, spare};
    case Align::kCentre:
      return {spare / 2, spare - spare / 2};
    case Align::kRight:
      return {spare, 0};
  }
  return {0, spare};
}

}  // namespace platform::table
