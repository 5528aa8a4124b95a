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
  // Only a text that starts or ends in a space or a non-ASCII byte can trim.
  const auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  const std::string_view s =
      !text.empty() && plain(text.front()) && plain(text.back()) ? text : TrimWhiteSpace(text);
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

}  // namespace platform::table
