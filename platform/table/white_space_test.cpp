#include "platform/table/white_space.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform::table {
namespace {

TEST(TrimWhiteSpace, TrimsUnicodeWhiteSpaceAndNothingElse) {
  struct Case {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"\u3000 Tokyo\u00A0", "Tokyo"},
      {"\u2028x y\u205F\u0085", "x y"},
      {"\u200BTokyo\u200B", "\u200BTokyo\u200B"},  // zero width space is not white space
      {" \u0301", "\u0301"},                       // nor is a combining mark
      // Stray bytes are characters of their own, never white space, even
      // where they trail a space character or would complete one.
      {"a\u3000\x80", "a\u3000\x80"},
      {"a\xE3\x80", "a\xE3\x80"},
      {"\x80\u3000", "\x80"},
      {"\xE3 ", "\xE3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimWhiteSpace(c.in), c.out) << ::testing::PrintToString(c.in);
  }
}

}  // namespace
}  // namespace platform::table
