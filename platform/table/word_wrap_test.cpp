#include "platform/table/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::table {
namespace {

using Lines = std::vector<std::string_view>;

TEST(WrapWords, PicksTheLeastRaggedBreaks) {
  struct Case {
    std::string_view paragraph;
    std::size_t limit;
    Lines lines;
  } cases[] = {
      {"", 30, {""}},
      {"Berlin", 30, {"Berlin"}},
      {"aa bb", 5, {"aa bb"}},  // exactly the limit
      // Greedy would give "aaa bb" / "cc" / "ddddd" (16); this costs 9 + 1.
      {"aaa bb cc ddddd", 6, {"aaa", "bb cc", "ddddd"}},
      // "a" / "b c" and "a b" / "c" both cost 10: the earlier break wins.
      {"a b c dddd", 4, {"a", "b c", "dddd"}},
      // Two spaces make an empty word, which can end a line.
      {"a  b", 2, {"a ", "b"}},
      {" a", 1, {"", "a"}},
      // A wider word raises the limit to 8, so "ij kl" fits on one line.
      {"abcdefgh ij kl", 4, {"abcdefgh", "ij kl"}},
      // Line feeds are not breaks here; the caller has turned them into spaces.
      {"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDD", 30, {"AAAAAAAAAA BBBBBBBBBB", "CCCCCCCCCC DDDD"}},
      // Wide characters count two columns: 6 + 1 + 6 > 12.
      {"東京東 京東京", 12, {"東京東", "京東京"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapWords(c.paragraph, c.limit, false), c.lines)
        << ::testing::PrintToString(c.paragraph) << " to " << c.limit;
  }
}

TEST(WrapWords, PenaltyKeepsLinesWithinTheLimit) {
  // "A B" (31 columns) would cost 1 against 225 for "A" alone, were it not for
  // the penalty of 100000.
  const std::string a(15, 'a'), b(15, 'b');
  const std::string paragraph = a + " " + b + " c";
  EXPECT_EQ(WrapWords(paragraph, 30, false), (Lines{a, b + " c"}));
}

TEST(WrapWords, OverlongLineWinsWhenShortLinesCostMoreThanThePenalty) {
  // The 1000-column word raises the limit; "P" alone would fall 500 short
  // (250000), more than "P Q" at 1 over plus the penalty.
  const std::string p(500, 'p'), q(500, 'q'), x(1000, 'x');
  const std::string paragraph = p + " " + q + " " + x;
  EXPECT_EQ(WrapWords(paragraph, 30, false), (Lines{p + " " + q, x}));
}

TEST(WrapWords, CountsEscapeSequencesAsText) {
  // Counted as text, "\x1b[1mab" is 5 columns wide, so "cd" no longer fits
  // beside it; a console would show "ab cd" in 5.
  EXPECT_EQ(WrapWords("\x1b[1mab cd", 5, false), (Lines{"\x1b[1mab", "cd"}));
}

}  // namespace
}  // namespace platform::table
