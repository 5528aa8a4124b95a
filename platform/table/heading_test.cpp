#include "platform/table/heading.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform::table {
namespace {

TEST(FormatHeading, BlanksTrimsAndUpperCases) {
  struct Case {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"Berlin", "BERLIN"},
      {"New_York", "NEW YORK"},
      {"Dumont_d'Urville", "DUMONT D'URVILLE"},
      {" Berlin ", "BERLIN"},
      {"", ""},
      {"_", " "},  // blank, but not empty: one space
      {"   ", " "},
      // A point stays only between digits or blanks (or at an end).
      {"a.b_c", "A B C"},
      {"1.5", "1.5"},
      {".5", ".5"},
      {"5.", "5."},
      {".", "."},
      {"a.", "A"},
      {"a.5", "A 5"},
      {"_.5", ".5"},     // the blank before it is the converted "_"
      {"1._2", "1  2"},  // the "_" after it is not converted yet
      {"St._Helier", "ST  HELIER"},
      // Unicode White_Space and simple upper case.
      {"\u3000Tokyo\u00A0", "TOKYO"},
      {"\u200BTokyo", "\u200BTOKYO"},  // zero width space is not White_Space
      {"k\u00F6ln", "K\u00D6LN"},
      {"k\u00F6ln.1", "K\u00D6LN 1"},  // a point with a digit on one side only
      {"1.k\u00F6ln", "1 K\u00D6LN"},
      {"stra\u00DFe", "STRA\u00DFE"},  // sharp s has no simple upper case
      {"\u01C6", "\u01C4"},
      {"\u0131", "I"},  // shorter in UTF-8 than the original
      {"東京", "東京"},
      // Escape sequences and stray bytes pass through unchanged.
      {"\x1b[31mtokyo\x1b[0m", "\x1b[31mTOKYO\x1b[0m"},
      {"a\377b", "A\377B"},
  };
  std::string out = "left over";
  for (const auto& c : cases) {
    FormatHeading(c.in, out);
    EXPECT_EQ(out, c.out) << ::testing::PrintToString(c.in);
  }
}

}  // namespace
}  // namespace platform::table
