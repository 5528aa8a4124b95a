#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform::text {
namespace {

TEST(Utf8, DecodesValidAndReplacesInvalidSequences) {
  struct Case {
    std::string_view in;
    char32_t rune;
    std::size_t size;
    bool valid;
  } cases[] = {
      {"a", 'a', 1, true},
      {"\xC3\xA9", 0xE9, 2, true},
      {"\xE2\x82\xAC", 0x20AC, 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xC3", kReplacementChar, 1, false},              // cut short
      {"\xC0\x80", kReplacementChar, 1, false},          // overlong NUL
      {"\xE0\x80\xAF", kReplacementChar, 1, false},      // overlong slash
      {"\xED\xA0\x80", kReplacementChar, 1, false},      // surrogate
      {"\xF4\x90\x80\x80", kReplacementChar, 1, false},  // past U+10FFFF
      {"\x80", kReplacementChar, 1, false},              // lone continuation
      {"\xE2\x28\xA1", kReplacementChar, 1, false},      // bad continuation
      // Both sides of each lead byte's range and of each length's first value.
      {"\x7F", 0x7F, 1, true},
      {"\xC1\xBF", kReplacementChar, 1, false},  // overlong U+007F
      {"\xC2\x80", 0x80, 2, true},
      {"\xDF\xBF", 0x7FF, 2, true},
      {"\xE0\x9F\xBF", kReplacementChar, 1, false},  // overlong U+07FF
      {"\xE0\xA0\x80", 0x800, 3, true},
      {"\xED\x9F\xBF", 0xD7FF, 3, true},
      {"\xED\xBF\xBF", kReplacementChar, 1, false},  // last surrogate
      {"\xEE\x80\x80", 0xE000, 3, true},
      {"\xEF\xBF\xBF", 0xFFFF, 3, true},
      {"\xF0\x8F\xBF\xBF", kReplacementChar, 1, false},  // overlong U+FFFF
      {"\xF0\x90\x80\x80", 0x10000, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"\xF5\x80\x80\x80", kReplacementChar, 1, false},  // past the last lead byte
      {"\xF8\x90\x80\x80", kReplacementChar, 1, false},  // no lead byte, though it spells U+10000
  };
  for (const auto& c : cases) {
    const DecodedRune d = DecodeRune(c.in);
    EXPECT_EQ(d.rune, c.rune) << testing::PrintToString(c.in);
    EXPECT_EQ(d.size, c.size) << testing::PrintToString(c.in);
    EXPECT_EQ(d.valid, c.valid) << testing::PrintToString(c.in);
  }
}

TEST(Utf8, EncodesEveryLengthAndReplacesImpossibleValues) {
  std::string out;
  for (char32_t r :
       {U'a', U'\u00E9', U'\u20AC', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}}) {
    AppendRune(out, r);
  }
  EXPECT_EQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, EncodesEachSideOfEachBoundary) {
  const struct Case {
    char32_t rune;
    std::string_view bytes;
  } cases[] = {
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xD800, "\xEF\xBF\xBD"},  // surrogates become U+FFFD
      {0xDFFF, "\xEF\xBF\xBD"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, "\xEF\xBF\xBD"},  // past the last value: U+FFFD
  };
  for (const Case& c : cases) {
    std::string out;
    AppendRune(out, c.rune);
    EXPECT_EQ(out, c.bytes) << std::hex << "U+" << static_cast<std::uint32_t>(c.rune);
  }
}

}  // namespace
}  // namespace platform::text
