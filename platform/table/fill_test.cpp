/*
 * Checks number recognition and padding through tables of inputs and expected results. Both
 * functions depend on their arguments alone, so cases can be added in any order.
 */
#include "platform/table/fill.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform::table {
namespace {

TEST(IsDecimalNumber, AcceptsPlainAndGroupedNumbers) {
  for (std::string_view number : {"0", "1234567", "1,234", "12,345,678.25", "-12.5", " 42 ",
                                  "\u00A042\t", "-1,234", "0.5", "1234.5678", "909"}) {
    EXPECT_TRUE(IsDecimalNumber(number)) << ::testing::PrintToString(number);
  }
  // 1234,567 fails because four leading digits allow no group, and 1,2345 because the group takes
  // ,234 and leaves the 5.
  for (std::string_view other :
       {"", "-", "1,23", "1234,567", "1,2345", ",123", "12:00", ".5", "1.", "1.2.3", "+1", "--1",
        "4 2", "1e5", "\uFF11" /* fullwidth 1 */, "1,234,5", "1,234.", "12,34a", "1.5a"}) {
    EXPECT_FALSE(IsDecimalNumber(other)) << ::testing::PrintToString(other);
  }
}

// 2 in 5 leaves 3 to share: 3 / 2 = 1 goes left and 3 - 1 = 2 right. 6 in 3 must give 0, as an
// unsigned 3 - 6 would wrap.
TEST(PaddingFor, SplitsTheSpareColumnsByAlignment) {
  struct Case {
    std::size_t text_width;
    std::size_t width;
    Align align;
    std::size_t left;
    std::size_t right;
  } cases[] = {
      {2, 5, Align::kLeft, 0, 3},   {2, 5, Align::kRight, 3, 0},
      {2, 5, Align::kCentre, 1, 2},  // the odd spare column goes right
      {2, 6, Align::kCentre, 2, 2}, {0, 3, Align::kCentre, 1, 2},
      {5, 5, Align::kCentre, 0, 0}, {6, 3, Align::kRight, 0, 0},  // too wide: no padding
  };
  for (const auto& c : cases) {
    const Padding p = PaddingFor(c.text_width, c.width, c.align);
    EXPECT_EQ(p.left, c.left) << c.text_width << " in " << c.width;
    EXPECT_EQ(p.right, c.right) << c.text_width << " in " << c.width;
  }
}

}  // namespace
}  // namespace platform::table
