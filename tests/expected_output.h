// What the program should print, built independently of its code, for the
// end-to-end tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hox::e2e {

constexpr std::string_view kDateError =
    "failed to correctly parse date param, want YYYY-MM-DD format\n";

// Today's date in UTC, YYYY-MM-DD.
std::string Today();

// A text in double quotes as the help text shows defaults: backslash and
// quote escaped, control characters as \n, \t, \x7f and the like. Text
// beyond ASCII is taken to be printable and stays as it is.
std::string Quoted(std::string_view s);

// The help text, with the default configuration path in the user's home
// directory and today's date in UTC.
std::string HelpText();

// The table of one January day: each column is a heading and the whole hours
// by which its clock is ahead of the first column's.
std::string JanuaryTable(const std::vector<std::pair<std::string, int>>& columns);

}  // namespace hox::e2e
