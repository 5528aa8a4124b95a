#include "platform/table/display_width.h"

#include <gtest/gtest.h>

#include <utf8proc.h>
#include <algorithm>
#include <iterator>
#include <string>

#include <string_view>

#include "platform/table/east_asian_ambiguous_table.h"

namespace platform::table {
namespace {

TEST(EscapeSequence, RecognisesColourAndEraseCodesOnly) {
  struct Case {
    std::string_view in;
    std::size_t length;
  } cases[] = {
      {"\x1b[m", 3},           // reset, no number
      {"\x1b[0m", 4},          // reset
      {"\x1b[1;31mred", 7},    // bold red, then text
      {"\x1b[38;5;208m", 11},  // 256-colour orange
      {"\x1b[2K", 4},          // erase line
      {"\x1b[|", 3},           // the third final character
      {"\x1b[1234m", 0},       // numbers have at most three digits
      {"\x1b[;m", 0},          // ";" only between numbers
      {"\x1b[1;m", 0},         // nor after the last one
      {"\x1b[31", 0},          // cut short
      {"\x1b[31H", 0},         // cursor movement is not recognised
      {"\x1b(B", 0},           // nor are other escapes
      {"x\x1b[0m", 0},         // only at the front
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeSequenceLength(c.in), c.length) << ::testing::PrintToString(c.in);
  }
}

TEST(IsPrintableAscii, AgreesWithAByteByByteCheckForEveryByteAnywhere) {
  const auto simple = [](std::string_view text) {
    for (const char c : text) {
      if (c < ' ' || c > '~') return false;
    }
    return true;
  };
  for (std::size_t size = 1; size <= 9; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(size, 'a');
        text[at] = static_cast<char>(byte);
        if (at > 0) text[at - 1] = '~';  // neighbours at both ends of the range
        if (at + 1 < size) text[at + 1] = ' ';
        EXPECT_EQ(IsPrintableAscii(text), simple(text)) << size << " " << at << " " << byte;
      }
    }
  }
  EXPECT_TRUE(IsPrintableAscii(""));
}

TEST(DisplayWidth, CountsTerminalColumns) {
  struct Case {
    std::string_view in;
    std::size_t width;
    std::size_t east_asian_width;
  } cases[] = {
      {"", 0, 0},
      {"Tokyo", 5, 5},
      {"東京", 4, 4},                                        // wide
      {"ＴＯＫＹＯ", 10, 10},                                // fullwidth
      {"Cafe\u0301", 4, 4},                                  // e + combining acute is one cluster
      {"\u0301a", 1, 1},                                     // a lone combining mark takes no room
      {"\U0001F44D\U0001F3FD", 2, 2},                        // thumbs up + skin tone: one cluster
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 2, 2},  // ZWJ family: one cluster
      {"\U0001F1E9\U0001F1EA\U0001F1EB", 2, 2},              // flag pair, then a lone indicator
      {"\u00B1", 1, 2},                                      // ambiguous: plus-minus sign
      {"\u03A9mega", 5, 6},                                  // ambiguous: Greek capital omega
      {"\x1b[31mTokyo\x1b[0m", 5, 5},                        // colour codes take no room
      {"e\x1b[1m\u0301", 1, 1},                              // and do not split a cluster
      {"\x1b[1234mX", 7, 7},  // not a recognised sequence: ESC alone is 0
      {"soft\u00ADhyphen", 10, 10},
      {"a\tb\r\n", 2, 2},         // control characters
      {"zero\u200Bwidth", 9, 9},  // format character
      {"\xFF", 1, 2},             // a stray byte counts as U+FFFD, ambiguous
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayWidth(c.in, false), c.width) << ::testing::PrintToString(c.in);
    EXPECT_EQ(DisplayWidth(c.in, true), c.east_asian_width) << ::testing::PrintToString(c.in);
  }
}

TEST(DisplayWidth, CountsEscapeSequencesWhenAskedTo) {
  // ESC is a control character (0); "[31m" and "[0m" are printable.
  EXPECT_EQ(DisplayWidth("\x1b[31mTokyo\x1b[0m", false, Escapes::kCount), 12u);
}

TEST(RuneWidth, AmbiguousCharactersDependOnTheMode) {
  struct Case {
    char32_t rune;
    int width;
    int east_asian_width;
  } cases[] = {
      {U'A', 1, 1},           // ASCII
      {U'\u00A1', 1, 2},      // first ambiguous range
      {U'\u00A2', 1, 1},      // just past it
      {U'\u2460', 1, 2},      // circled digit one
      {U'\u0300', 0, 0},      // combining, although listed as ambiguous
      {U'\uE000', 1, 2},      // private use
      {U'\U0010FFFD', 1, 2},  // last ambiguous range
      {U'\u4E2D', 2, 2},      // wide
      {U'\u00AD', 0, 0},      // soft hyphen
      {U'\u0085', 0, 0},      // C1 control
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RuneWidth(c.rune, false), c.width) << std::hex << static_cast<unsigned>(c.rune);
    EXPECT_EQ(RuneWidth(c.rune, true), c.east_asian_width)
        << std::hex << static_cast<unsigned>(c.rune);
  }
}

#if !HOX_UTF8PROC_KNOWS_AMBIGUOUS
// A utf8proc of 2.10 or later has the ambiguous characters of its own version.
TEST(EastAsianAmbiguous, TableHasUtf8procsUnicodeVersion) {
  const std::string_view version = utf8proc_unicode_version();
  EXPECT_NE(std::ranges::find(kEastAsianWidthVersions, version), std::end(kEastAsianWidthVersions))
      << "utf8proc has Unicode " << version
      << ": run tools/gen-east-asian-ambiguous on the EastAsianWidth.txt of each version";
}
#endif

}  // namespace
}  // namespace platform::table
