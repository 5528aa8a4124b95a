/*
 * Checks which words ParseBool takes and that BoolValue stays unchanged by a rejected one.
 */
#include "platform/flag/value.h"

#include <gtest/gtest.h>

namespace platform::flag {
namespace {

TEST(ParseBool, AcceptsOnlyTheTwelveWords) {
  for (std::string_view word : {"1", "t", "T", "TRUE", "true", "True"}) {
    EXPECT_EQ(ParseBool(word), true) << word;
  }
  for (std::string_view word : {"0", "f", "F", "FALSE", "false", "False"}) {
    // A result holding an error is not equal to false, so a rejected word cannot pass for an off
    // word.
    EXPECT_EQ(ParseBool(word), false) << word;
  }
  // Near misses: neither case, blanks nor prefixes are forgiven.
  for (std::string_view word : {"", "tRUE", "yes", "on", "2", " true", "true ", "fals"}) {
    EXPECT_EQ(ParseBool(word), std::unexpected("parse error")) << '"' << word << '"';
  }
}

TEST(BoolValue, KeepsItsStateWhenTheTextIsRejected) {
  BoolValue value(true);
  EXPECT_FALSE(value.Set("maybe"));
  EXPECT_EQ(value.String(), "true");
  EXPECT_TRUE(value.Set("F"));
  EXPECT_EQ(value.String(), "false");
}

}  // namespace
}  // namespace platform::flag
