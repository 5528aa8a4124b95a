// Filling a text to its column width, and which way cells line up: numbers
// to the right, everything else to the left; headings are centred.
//
//   PaddingFor(2, 5, Align::kCentre) -> {1, 2}   (" ab  ": odd spare on the right)
//   IsDecimalNumber("-1,234.5") -> true     IsDecimalNumber("12:00") -> false
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/table/white_space.h"

namespace platform::table {

enum class Align { kLeft, kCentre, kRight };

// Whether text, which neither starts nor ends in White_Space, is a decimal
// number: an optional "-", digits (either any run, or one to three followed
// by groups of "," and three), then optionally "." and one or more digits.
// Inline: every cell asks.
inline bool IsTrimmedDecimalNumber(std::string_view s) {
  // Most texts hold a character that no number has ("12:00"): look for it
  // first. ",", "-" and "." stand next to each other, below the digits.
  for (const char c : s) {
    if (static_cast<unsigned char>(c - ',') > '9' - ',' || c == '/') return false;
  }
  const auto digit = [&s](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t start = i;
  while (digit(i)) ++i;
  const std::size_t lead = i - start;
  if (lead == 0) return false;
  // Thousands groups: a "," and exactly three digits each. A longer run of
  // digits could not be followed by a group anyway.
  while (lead <= 3 && i + 3 < s.size() && s[i] == ',' && digit(i + 1) && digit(i + 2) &&
         digit(i + 3)) {
    i += 4;
  }
  if (i == s.size()) return true;
  if (s[i] != '.' || !digit(i + 1)) return false;
  for (++i; digit(i);) ++i;
  return i == s.size();
}

// IsTrimmedDecimalNumber for text less its leading and trailing White_Space.
inline bool IsDecimalNumber(std::string_view text) {
  // Only a text that starts or ends in a space or a non-ASCII byte can trim.
  const auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  if (!text.empty() && plain(text.front()) && plain(text.back())) {
    return IsTrimmedDecimalNumber(text);
  }
  return IsTrimmedDecimalNumber(TrimWhiteSpace(text));
}

struct Padding {
  std::size_t left;   // spaces before the text
  std::size_t right;  // spaces after it
};

// The spaces that fill a text text_width columns wide to width columns; none
// for a text as wide as that or wider. Inline: every cell asks.
inline Padding PaddingFor(std::size_t text_width, std::size_t width, Align align) {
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
