#include "platform/table/fill.h"

#include "platform/table/display_width.h"
#include "platform/table/white_space.h"

namespace platform::table {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view s, std::size_t i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i - start;
}

// Whether s[i..] is empty or "." followed by one or more digits and nothing else.
bool IsFractionOrEnd(std::string_view s, std::size_t i) {
  if (i == s.size()) return true;
  return s[i] == '.' && CountDigits(s, i + 1) > 0 && i + 1 + CountDigits(s, i + 1) == s.size();
}

}  // namespace

bool IsDecimalNumber(std::string_view text) {
  const std::string_view s = TrimWhiteSpace(text);
  std::size_t i = s.starts_with('-') ? 1 : 0;
  const std::size_t lead = CountDigits(s, i);
  if (lead == 0) return false;
  i += lead;
  if (IsFractionOrEnd(s, i)) return true;  // a plain run of digits
  if (lead > 3) return false;
  // Thousands groups: a "," and exactly three digits each.
  while (i + 4 <= s.size() && s[i] == ',' && CountDigits(s.substr(0, i + 4), i + 1) == 3) i += 4;
  return IsFractionOrEnd(s, i);
}

void AppendFilled(std::string& out, std::string_view text, std::size_t width, Align align,
                  bool east_asian) {
  const std::size_t used = DisplayWidth(text, east_asian);
  const std::size_t spare = used < width ? width - used : 0;
  std::size_t left = 0;
  if (align == Align::kRight) left = spare;
  if (align == Align::kCentre) left = spare / 2;
  out.append(left, ' ');
  out.append(text);
  out.append(spare - left, ' ');
}

}  // namespace platform::table
