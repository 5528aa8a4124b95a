/*
 * Checks that packing keeps texts, order and separators, both in constant expressions and at run
 * time, and that a StringList reads the same as the PackedStrings it views.
 */
#include "platform/text/packed_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::text {
namespace {

constexpr std::array<std::string_view, 4> kTexts = {"Europe/Berlin", "", "a", "UTC"};
constexpr PackedStrings<4, PackedSize(kTexts)> kPacked(kTexts);
// This view holds pointers into kPacked, which can be constants because kPacked has static
// storage.
constexpr StringList kList = kPacked.List();

// Packing happens in the compiler; these hold before the program runs.
static_assert(PackedSize(kTexts) == 21);
static_assert(kPacked[0] == "Europe/Berlin" && kPacked[1].empty() && kPacked[3] == "UTC");

TEST(PackedStrings, KeepsEveryTextWithItsSeparator) {
  EXPECT_EQ(kPacked.Text(), std::string_view("Europe/Berlin\n\na\nUTC\n"));
  constexpr PackedStrings<2, 7> kNul({"ab", "cde"}, '\0');
  // The explicit length 7 (2 + 1 + 3 + 1) is needed, since a string_view built from the literal
  // alone would stop at the first NUL.
  EXPECT_EQ(kNul.Text(), std::string_view("ab\0cde\0", 7));
  EXPECT_EQ(kNul.List()[1], "cde");
}

TEST(StringList, IndexesAndIteratesInOrder) {
  EXPECT_EQ(kList.size(), 4u);
  EXPECT_EQ(kList.Text(), kPacked.Text());
  const std::vector<std::string_view> seen(kList.begin(), kList.end());
  EXPECT_EQ(seen, (std::vector<std::string_view>{"Europe/Berlin", "", "a", "UTC"}));
  for (std::size_t i = 0; i < kList.size(); ++i) EXPECT_EQ(kList[i], kPacked[i]);
}

}  // namespace
}  // namespace platform::text
