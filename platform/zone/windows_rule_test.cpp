/*
 * Checks that Windows zone data gives the offsets of the equivalent POSIX rule. One test compares
 * the converted rule with a parsed one at sample instants through 2024; the others check the
 * seconds around a transition, dates of a single year and dates out of range.
 */
#include "platform/zone/windows_rule.h"

#include <gtest/gtest.h>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using testing::Utc;

// What Windows gives for the zones, and the same rule written the POSIX way.
TEST(FromWindowsZone, GivesThePosixRuleOfTheZone) {
  // The initializers give bias, standard date, standard bias, daylight date, daylight bias; a date
  // is year, month, weekday, week or day, then the time. In the last case March 31 is 59 + 31 =
  // J90 and October 31 is 273 + 31 = J304.
  struct Case {
    const char* name;
    WindowsZoneInfo info;
    const char* posix;
  } cases[] = {
      {"W. Europe",
       {-60, {0, 10, 0, 5, 3, 0, 0, 0}, 0, {0, 3, 0, 5, 2, 0, 0, 0}, -60},
       "CET-1CEST,M3.5.0,M10.5.0/3"},
      {"Eastern",
       {300, {0, 11, 0, 1, 2, 0, 0, 0}, 0, {0, 3, 0, 2, 2, 0, 0, 0}, -60},
       "EST5EDT,M3.2.0,M11.1.0"},
      {"AUS Eastern",
       {-600, {0, 4, 0, 1, 3, 0, 0, 0}, 0, {0, 10, 0, 1, 2, 0, 0, 0}, -60},
       "AEST-10AEDT,M10.1.0,M4.1.0/3"},
      {"India", {-330, {}, 0, {}, -60}, "IST-5:30"},
      {"end of day",
       {180, {0, 2, 6, 3, 23, 59, 59, 999}, 0, {0, 10, 6, 1, 23, 59, 59, 999}, -60},
       "<-03>3<-02>,M10.1.6/24,M2.3.6/24"},
      {"December to January",
       {180, {0, 1, 0, 5, 0, 0, 0, 0}, 0, {0, 12, 0, 1, 0, 0, 0, 0}, -60},
       "<-03>3<-02>,M12.1.0/0,M1.5.0/0"},
      {"on the 31st",
       {0, {2024, 10, 0, 31, 3, 0, 0, 0}, 0, {2024, 3, 0, 31, 2, 0, 0, 0}, -60},
       "<+00>0<+01>,J90,J304/3"},
  };
  for (const Case& c : cases) {
    const PosixRule got = FromWindowsZone(c.info);
    const std::optional<PosixRule> want = ParsePosixRule(c.posix);
    ASSERT_TRUE(want) << c.posix;
    for (int month = 1; month <= 12; ++month) {
      for (int hour : {0, 1, 2, 3, 23}) {
        // February is the one month without a 30th, and 2024 gives it a 29th.
        const std::int64_t t = Utc(2024, month, month == 2 ? 29 : 30, hour, 30);
        EXPECT_EQ(got.OffsetAt(t), want->OffsetAt(t)) << c.name << " " << month << " " << hour;
      }
    }
  }
}

TEST(FromWindowsZone, TransitionsAtTheirLocalTimes) {
  const PosixRule rule =
      FromWindowsZone({-60, {0, 10, 0, 5, 3, 0, 0, 0}, 0, {0, 3, 0, 5, 2, 0, 0, 0}, -60});
  // 2024-03-31 02:00 CET is 01:00 UTC; 2024-10-27 03:00 CEST is 01:00 UTC.
  EXPECT_EQ(rule.OffsetAt(Utc(2024, 3, 31, 0, 59, 59)), 3600);
  EXPECT_EQ(rule.OffsetAt(Utc(2024, 3, 31, 1, 0)), 7200);
  EXPECT_EQ(rule.OffsetAt(Utc(2024, 10, 27, 0, 59, 59)), 7200);
  EXPECT_EQ(rule.OffsetAt(Utc(2024, 10, 27, 1, 0)), 3600);
}

TEST(FromWindowsZone, OneYearDatesAndBadDates) {
  // A fixed date of one year repeats yearly; dates Windows cannot mean give no dst.
  const PosixRule fixed =
      FromWindowsZone({0, {2024, 10, 0, 1, 0, 0, 0, 0}, 0, {2024, 4, 0, 29, 0, 0, 0, 0}, -60});
  // April 29 is day 119, so noon on the 28th is still standard time; moved back a day as February
  // 29 is, it would already be 3600.
  EXPECT_EQ(fixed.OffsetAt(Utc(2030, 4, 28, 12, 0)), 0);  // only February's 29th moves
  EXPECT_EQ(fixed.OffsetAt(Utc(2030, 6, 1, 12, 0)), 3600);
  EXPECT_EQ(fixed.OffsetAt(Utc(2030, 12, 1, 12, 0)), 0);
  // Month 13, weekday 7 and week 6 are each one past their range.
  for (const WindowsTransition bad : {WindowsTransition{0, 13, 0, 1}, WindowsTransition{0, 3, 7, 1},
                                      WindowsTransition{0, 3, 0, 6}}) {
    // The standard date is good here: one bad date is enough to drop daylight time, while the bias
    // still counts.
    const PosixRule rule = FromWindowsZone({-120, {0, 10, 0, 5, 3}, 0, bad, -60});
    EXPECT_FALSE(rule.has_dst);
    EXPECT_EQ(rule.std_offset, 7200);
  }
}

}  // namespace
}  // namespace platform::zone
