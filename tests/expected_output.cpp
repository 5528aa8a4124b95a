/*
 * Builds the text hox is expected to print: its help, and a table of the 24 hours in given zones.
 * HelpText takes in the current date and the home directory, so its result holds only for the
 * moment and environment of the call, while JanuaryTable depends on its columns alone.
 */
#include "tests/expected_output.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "tests/run_hox.h"

namespace hox::e2e {

namespace {

std::string TwoDigits(unsigned n) {
  // Keeps the last two digits only, so 2024 gives "24"; Today gets the "20" by dividing by 100
  // first.
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string Today() {
  // Flooring the system clock to days gives the UTC date, whatever the local zone.
  const std::chrono::year_month_day day{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const unsigned year = static_cast<unsigned>(static_cast<int>(day.year()));
  return TwoDigits(year / 100) + TwoDigits(year) + "-" +
         TwoDigits(static_cast<unsigned>(day.month())) + "-" +
         TwoDigits(static_cast<unsigned>(day.day()));
}

std::string Quoted(std::string_view s) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  static constexpr std::string_view kNamed = "\a\b\f\n\r\t\v";
  // Each letter has the index of its character in kNamed: newline is at 3, and so is 'n'.
  static constexpr std::string_view kLetters = "abfnrtv";
  std::string out = "\"";
  for (const char c : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (const std::size_t named = kNamed.find(c); named != std::string_view::npos) {
      out += '\\';
      out += kLetters[named];
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string HelpText() {
  return "Usage of hox:\n"
         "  -config-file string\n"
         "    \tConfig file path (default " +
         Quoted(Utf8(HomeDirectory()) + "/.config/hox/hox.json") +
         ")\n"
         "  -date string\n"
         "    \tThe date to display (default \"" +
         Today() +
         "\")\n"
         "  -include-local-timezone\n"
         "    \tInclude the local timezone (default true)\n"
         "  -list-supported-timezones\n"
         "    \tList supported timezones\n"
         "  -localtime string\n"
         "    \tFilepath to localtime (default \"/etc/localtime\")\n"
         "  -timezones value\n"
         "    \tA comma separated list of timezones\n";
}

std::string JanuaryTable(const std::vector<std::pair<std::string, int>>& columns) {
  std::string border = "+", heading = "|";
  std::vector<std::size_t> widths;
  for (const auto& [name, offset] : columns) {
    // Five is the width of "00:00", so the hours fit under a shorter name.
    widths.push_back(std::max<std::size_t>(name.size(), 5));
    border.append(widths.back() + 2, '-').append("+");
    const std::size_t spare = widths.back() - name.size();
    // An odd spare space goes to the right: "Rome" in a width of 5 gets one space before it and
    // two after.
    heading.append(1 + spare / 2, ' ').append(name).append(spare - spare / 2 + 1, ' ').append("|");
  }
  std::string out = border + "\n" + heading + "\n" + border + "\n";
  for (int h = 0; h < 24; ++h) {
    out += "|";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Offsets are whole hours. Adding 24 keeps the remainder from going negative for offsets
      // down to -24: hour 0 at -5 gives 19.
      out.append(" ").append(TwoDigits(static_cast<unsigned>((h + columns[c].second + 24) % 24)));
      out.append(":00").append(widths[c] - 5 + 1, ' ').append("|");
    }
    out += "\n";
  }
  return out + border + "\n";
}

}  // namespace hox::e2e
