#include "platform/table/measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace platform::table {
namespace {

TEST(Measure, WrapsToTheWidestLineAtMostThirtyColumns) {
  struct Case {
    std::string_view in;
    std::string_view lines;
    std::size_t width;
  } cases[] = {
      {"", "", 0},
      {"Tokyo", "Tokyo", 5},
      {"  ", "  ", 2},
      {"a\nb c", "a b\nc", 3},    // a line feed is only a word break
      {"Tokyo\n", "Tokyo\n", 5},  // the empty word after it ends up on a line of its own
      {"abcdefghijklmno pqrstuvwxyzabcd", "abcdefghijklmno\npqrstuvwxyzabcd", 30},
      {"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDD", "AAAAAAAAAA BBBBBBBBBB\nCCCCCCCCCC DDDD", 30},
      {"東京 大阪 名古屋 札幌 福岡 神戸 京都", "東京 大阪 名古屋 札幌 福岡\n神戸 京都", 30},
      {"\x1b[31mTokyo\x1b[0m", "\x1b[31mTokyo\x1b[0m", 5},
      // Words are wrapped with their escape codes counted, so a coloured
      // "New York" (8 columns on screen, 15 as text) breaks in two.
      {"\x1b[31mNew York\x1b[0m", "\x1b[31mNew\nYork\x1b[0m", 8},
  };
  for (const auto& c : cases) {
    std::string lines = "kept|";
    const Measurement m = Measure(c.in, false, lines);
    std::string expected = "kept|";
    expected += c.lines;
    EXPECT_EQ(lines, expected) << ::testing::PrintToString(c.in);
    EXPECT_EQ(m.width, c.width) << ::testing::PrintToString(c.in);
    EXPECT_EQ(m.line_count,
              static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1)
        << ::testing::PrintToString(c.in);
  }
}

TEST(Measure, WordWiderThanThirtyColumnsWidensTheColumn) {
  const std::string word(36, 'x');
  std::string lines;
  EXPECT_EQ(Measure(word, false, lines).width, 36u);
  lines.clear();
  const Measurement m = Measure(word + " y", false, lines);
  EXPECT_EQ(lines, word + "\ny");
  EXPECT_EQ(m.width, 36u);
  EXPECT_EQ(m.line_count, 2u);
}

}  // namespace
}  // namespace platform::table
