/*
 * Tests date parsing, formatting and the day arithmetic against each other and against fixed
 * values. The long walk over four-digit years proves that neighbouring days follow on and that
 * both conversions undo each other; separate cases cover the limits of an int year.
 */
#include "platform/zone/civil.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform::zone {
namespace {

TEST(ParseDate, AcceptsExactlyTheDatesOfTheCalendar) {
  struct Case {
    const char* text;
    std::optional<CivilDate> want;
  };
  // Years 2000 and 0 are leap years because 400 divides them, while 1900 is not. The signed cases
  // show that a sign is not taken for a digit.
  const Case cases[] = {
      {"2024-02-29", CivilDate{2024, 2, 29}},
      {"2000-02-29", CivilDate{2000, 2, 29}},
      {"0000-02-29", CivilDate{0, 2, 29}},
      {"0000-01-01", CivilDate{0, 1, 1}},
      {"9999-12-31", CivilDate{9999, 12, 31}},
      {"2024-04-30", CivilDate{2024, 4, 30}},
      {"2023-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},
      {"2024-04-31", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2024-01-00", std::nullopt},
      {"2024-2-29", std::nullopt},
      {"24-02-29", std::nullopt},
      {"2024-02-29T10", std::nullopt},
      {"2024-02-29 ", std::nullopt},
      {" 2024-02-29", std::nullopt},
      {"+024-02-29", std::nullopt},
      {"2024-+2-29", std::nullopt},
      {"2024/02/29", std::nullopt},
      {"20240229", std::nullopt},
      {"10000-01-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDate(c.text), c.want) << c.text;
}

TEST(CivilDays, CountFromTheEpochAcrossAllFourDigitYears) {
  EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
  // 30 * 365 + 7 leap days + 31 + 29 = 11017, so this also counts the leap day of 2000.
  EXPECT_EQ(DaysFromCivil({2000, 3, 1}), 11017);
  EXPECT_EQ(DaysFromCivil({0, 1, 1}), -719528);
  EXPECT_EQ(Weekday(DaysFromCivil({2024, 1, 15})), 1);   // a Monday
  EXPECT_EQ(Weekday(DaysFromCivil({1969, 12, 28})), 0);  // a Sunday

  // Every day from -0001-12-31 to 10000-01-01 follows the one before, and its
  // text reads back to it.
  CivilDate previous = CivilFromDays(DaysFromCivil({0, 1, 1}) - 1);
  // The walk below compares each date with the one before, so its starting point has to be known
  // to be right.
  ASSERT_EQ(previous, (CivilDate{-1, 12, 31}));
  for (std::int64_t days = DaysFromCivil({0, 1, 1}); days <= DaysFromCivil({10000, 1, 1}); ++days) {
    const CivilDate date = CivilFromDays(days);
    // The date must either move on by one day within its month, or be the first of the next month
    // after a full month, with December leading into January of the next year.
    const bool next_day =
        date.day == previous.day + 1 && date.month == previous.month && date.year == previous.year;
    const bool next_month =
        date.day == 1 && previous.day == DaysInMonth(previous.year, previous.month) &&
        (date.month == previous.month + 1 ||
         (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
    ASSERT_TRUE(next_day || next_month) << days;
    ASSERT_EQ(DaysFromCivil(date), days);
    // The walk ends on 10000-01-01, which has five year digits and so no text form here.
    if (date.year <= 9999) {
      ASSERT_EQ(ParseDate(FormatDate(date)), date) << FormatDate(date);
    }
    previous = date;
  }
}

TEST(CivilDays, ReachTheEndsOfAnIntYear) {
  struct Case {
    CivilDate date;
    std::int64_t days;
  };
  // INT_MIN is divisible by 4 but not by 100, so it has a 29 February, 59 days after its 1
  // January. These day counts need more than 32 bits.
  const Case cases[] = {
      {{INT_MIN, 1, 1}, -784353015833},
      {{INT_MIN, 2, 29}, -784353015774},
      {{INT_MAX, 12, 31}, 784351576776},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date), c.days) << c.date.year;
    EXPECT_EQ(CivilFromDays(c.days), c.date) << c.days;
  }
}

TEST(FormatDate, PadsEveryField) {
  EXPECT_EQ(FormatDate({850, 3, 1}), "0850-03-01");
  EXPECT_EQ(FormatDate({0, 1, 1}), "0000-01-01");
  EXPECT_EQ(FormatDate({9999, 12, 31}), "9999-12-31");
}

}  // namespace
}  // namespace platform::zone
