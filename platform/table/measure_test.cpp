#include "platform/table/measure.h"

#include <gtest/gtest.h>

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
    const MeasuredText m = Measure(c.in, false);
    EXPECT_EQ(m.lines, c.lines) << testing::PrintToString(c.in);
    EXPECT_EQ(m.width, c.width) << testing::PrintToString(c.in);
  }
}

TEST(Measure, WordWiderThanThirtyColumnsWidensTheColumn) {
  const std::string word(36, 'x');
  EXPECT_EQ(Measure(word, false).width, 36u);
  const MeasuredText m = Measure(word + " y", false);
  EXPECT_EQ(m.lines, word + "\ny");
  EXPECT_EQ(m.width, 36u);
}

}  // namespace
}  // namespace platform::table
