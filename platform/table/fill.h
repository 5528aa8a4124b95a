// Filling a text to its column width, and which way cells line up: numbers
// to the right, everything else to the left; headings are centred.
//
//   AppendFilled(out, "ab", 5, Align::kCentre) appends " ab  " (odd spare on the right)
//   IsDecimalNumber("-1,234.5") -> true     IsDecimalNumber("12:00") -> false
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::table {

enum class Align { kLeft, kCentre, kRight };

// Whether text, less leading and trailing White_Space, is a decimal number:
// an optional "-", digits (either any run, or one to three followed by groups
// of "," and three), then optionally "." and one or more digits.
bool IsDecimalNumber(std::string_view text);

// Appends text padded with spaces to width columns; a text as wide as that or
// wider is appended unchanged.
void AppendFilled(std::string& out, std::string_view text, std::size_t width, Align align,
                  bool east_asian);

}  // namespace platform::table
