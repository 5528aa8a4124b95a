// Filling a text to its column width, and which way cells line up: numbers
// to the right, everything else to the left; headings are centred.
//
//   PaddingFor(2, 5, Align::kCentre) -> {1, 2}   (" ab  ": odd spare on the right)
//   IsDecimalNumber("-1,234.5") -> true     IsDecimalNumber("12:00") -> false
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::table {

enum class Align { kLeft, kCentre, kRight };

// Whether text, less leading and trailing White_Space, is a decimal number:
// an optional "-", digits (either any run, or one to three followed by groups
// of "," and three), then optionally "." and one or more digits.
bool IsDecimalNumber(std::string_view text);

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
