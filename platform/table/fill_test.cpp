#include "platform/table/fill.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform::table {
namespace {

TEST(IsDecimalNumber, AcceptsPlainAndGroupedNumbers) {
  for (std::string_view number :
       {"0", "1234567", "1,234", "12,345,678.25", "-12.5", " 42 ", "\u00A042\t"}) {
    EXPECT_TRUE(IsDecimalNumber(number)) << testing::PrintToString(number);
  }
  for (std::string_view other : {"", "-", "1,23", "1234,567", "1,2345", ",123", "12:00", ".5", "1.",
                                 "1.2.3", "+1", "--1", "4 2", "1e5", "\uFF11" /* fullwidth 1 */}) {
    EXPECT_FALSE(IsDecimalNumber(other)) << testing::PrintToString(other);
  }
}

TEST(AppendFilled, PadsByAlignment) {
  struct Case {
    std::string_view text;
    std::size_t width;
    Align align;
    std::string_view out;
  } cases[] = {
      {"ab", 5, Align::kLeft, "ab   "},
      {"ab", 5, Align::kRight, "   ab"},
      {"ab", 5, Align::kCentre, " ab  "},  // the odd spare column goes right
      {"ab", 6, Align::kCentre, "  ab  "},
      {"", 3, Align::kCentre, "   "},
      {"abcdef", 3, Align::kRight, "abcdef"},  // too wide: unchanged
      {"東京", 6, Align::kCentre, " 東京 "},
      {"\x1b[1mab\x1b[0m", 4, Align::kLeft, "\x1b[1mab\x1b[0m  "},
  };
  for (const auto& c : cases) {
    std::string out = "|";  // appends, keeping what is there
    AppendFilled(out, c.text, c.width, c.align, false);
    EXPECT_EQ(std::string_view(out).substr(1), c.out) << testing::PrintToString(c.text);
    EXPECT_EQ(out[0], '|');
  }
}

}  // namespace
}  // namespace platform::table
