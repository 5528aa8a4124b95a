// Measuring a heading or cell: the lines it prints as and the column width
// it needs. Line feeds count as spaces and the text is re-wrapped to its
// widest line, at most kWrapWidth columns; a single word wider than that
// stays whole and widens the column.
//
//   "Tokyo"                                      -> "Tokyo", 5
//   "a\nb c"                                     -> "a b\nc", 3
//   "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDD" (37) -> "AAAAAAAAAA BBBBBBBBBB\nCCCCCCCCCC DDDD", 30
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/table/display_width.h"

namespace platform::table {

inline constexpr std::size_t kWrapWidth = 30;

struct Measurement {
  std::size_t width;       // columns the text needs: its widest line, or the wrap limit if more
  std::size_t line_count;  // at least 1
};

// Measure for texts that are not short printable ASCII.
Measurement MeasureWrapped(std::string_view text, bool east_asian, std::string& lines);

// Appends the printed lines of text, joined by '\n', to lines and says how
// much room they need. Appending lets a table keep all its texts in one buffer.
inline Measurement Measure(std::string_view text, bool east_asian, std::string& lines) {
  // Every text the program itself makes takes this path.
  if (text.size() <= kWrapWidth && IsPrintableAscii(text)) {
    lines.append(text);
    return {text.size(), 1};
  }
  return MeasureWrapped(text, east_asian, lines);
}

}  // namespace platform::table
