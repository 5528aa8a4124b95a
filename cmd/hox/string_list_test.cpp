/*
 * Checks how stringList cuts text, prints its pieces and replaces or hands over its contents.
 */
#include "cmd/hox/string_list.h"

#include <gtest/gtest.h>

namespace hox::cmd {
namespace {

using List = std::vector<std::string>;

TEST(StringList, SetCutsAtEveryCommaAndKeepsEveryPiece) {
  struct Case {
    std::string_view text;
    List values;
    std::string_view string;
  } cases[] = {
      {"Europe/Berlin", {"Europe/Berlin"}, "[Europe/Berlin]"},
      {"a, b", {"a", " b"}, "[a  b]"},
      {"a,,b", {"a", "", "b"}, "[a  b]"},
      {"", {""}, "[]"},
      {",", {"", ""}, "[ ]"},
      {" Asia/Tokyo", {" Asia/Tokyo"}, "[ Asia/Tokyo]"},
  };
  for (const auto& c : cases) {
    stringList list;
    ASSERT_TRUE(list.Set(c.text).has_value());
    // Printing loses information: {"a", " b"} and {"a", "", "b"} both give "[a  b]", so the pieces
    // are compared as well.
    EXPECT_EQ(list.values(), c.values) << c.text;
    EXPECT_EQ(list.String(), c.string) << c.text;
  }
}

TEST(StringList, EachSetReplacesTheList) {
  stringList list;
  EXPECT_EQ(list.String(), list.ZeroString());
  ASSERT_TRUE(list.Set("a,b").has_value());
  ASSERT_TRUE(list.Set("c").has_value());
  // Had the second Set appended, this would hold "a", "b" and "c".
  EXPECT_EQ(list.values(), List{"c"});
  ASSERT_TRUE(list.Set("a,,b").has_value());
  EXPECT_EQ(list.Take(), (List{"a", "", "b"}));
  EXPECT_TRUE(list.values().empty());
}

}  // namespace
}  // namespace hox::cmd
