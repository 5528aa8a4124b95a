// How a heading line prints: "_" as a blank, "." as a blank unless it stands
// between digits or blanks, White_Space trimmed, upper case. A line that
// trims to nothing prints as one space, so the heading cell stays visible as
// blank rather than vanishing; an empty line stays empty.
//
//   "New_York" -> "NEW YORK"     "a.b_c" -> "A B C"     "1.5" -> "1.5"
//   " Berlin " -> "BERLIN"       "_"     -> " "         ""    -> ""
#pragma once

#include <string>
#include <string_view>

namespace platform::table {

// Replaces out with the formatted line (out is a buffer the caller reuses).
// Escape sequences are copied as they are: upper-casing "\x1b[1m" would turn
// it into a different terminal command.
void FormatHeading(std::string_view line, std::string& out);

}  // namespace platform::table
