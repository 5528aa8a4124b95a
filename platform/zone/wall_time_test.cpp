/*
 * Checks clock readings and the way back from a wall time to an instant, where a change skips or
 * repeats an hour and before 1970. Zones come from POSIX rules, so no zone file is needed.
 */
#include "platform/zone/wall_time.h"

#include <gtest/gtest.h>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

Zone Rule(const char* text) {
  const std::optional<PosixRule> rule = ParsePosixRule(text);
  EXPECT_TRUE(rule) << text;
  return rule ? Zone::FromRule(*rule) : Zone();
}

CivilTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return {{year, month, day}, hour, minute, second};
}

using testing::Utc;

TEST(WallTime, SkippedHourMovesForwardEastOfUtc) {
  Zone berlin = Rule("CET-1CEST,M3.5.0,M10.5.0/3");
  // T0 is 02:30 UTC, after the change at 01:00, so O1 is 7200; at 00:30 O2 is 3600, which gives
  // 01:30.
  const std::int64_t t = ResolveWallTime(berlin, At(2024, 3, 31, 2, 30));
  EXPECT_EQ(t, Utc(2024, 3, 31, 1, 30));
  EXPECT_EQ(WallClockAt(berlin, t), At(2024, 3, 31, 3, 30));
}

TEST(WallTime, RepeatedHourTakesTheLaterOccurrenceEastOfUtc) {
  Zone berlin = Rule("CET-1CEST,M3.5.0,M10.5.0/3");
  // Both lookups, at 02:30 and 01:30 UTC, fall after the change at 01:00 and give 3600.
  EXPECT_EQ(ResolveWallTime(berlin, At(2024, 10, 27, 2, 30)), Utc(2024, 10, 27, 1, 30));
}

TEST(WallTime, SkippedHourMovesBackWestOfUtc) {
  Zone new_york = Rule("EST5EDT,M3.2.0,M11.1.0");
  // The change is at 07:00 UTC: O1 at 02:30 is -5 hours, O2 at 07:30 is -4 hours, hence 06:30.
  const std::int64_t t = ResolveWallTime(new_york, At(2024, 3, 10, 2, 30));
  EXPECT_EQ(t, Utc(2024, 3, 10, 6, 30));
  EXPECT_EQ(WallClockAt(new_york, t), At(2024, 3, 10, 1, 30));
}

TEST(WallTime, RepeatedHourTakesTheEarlierOccurrenceWestOfUtc) {
  Zone new_york = Rule("EST5EDT,M3.2.0,M11.1.0");
  // Both lookups, at 01:30 and 05:30 UTC, precede the change at 06:00 and give -4 hours.
  EXPECT_EQ(ResolveWallTime(new_york, At(2024, 11, 3, 1, 30)), Utc(2024, 11, 3, 5, 30));
}

TEST(WallTime, ClockReadingFloorsBeforeTheEpoch) {
  Zone lmt = Rule("LMT-0:53:28");
  Zone utc;
  EXPECT_EQ(WallClockAt(lmt, 0), At(1970, 1, 1, 0, 53, 28));
  // -3209 + 3208 = -1, the last second of 1969 on this clock.
  EXPECT_EQ(WallClockAt(lmt, -3209), At(1969, 12, 31, 23, 59, 59));
  EXPECT_EQ(WallClockAt(utc, -1), At(1969, 12, 31, 23, 59, 59));
  EXPECT_EQ(WallClockAt(utc, Utc(0, 1, 1, 0, 0) - 1), At(-1, 12, 31, 23, 59, 59));
  EXPECT_EQ(ReadClock(utc, -1), (ClockReading{23, 59}));
  EXPECT_EQ(ReadClock(lmt, -3209), (ClockReading{23, 59}));
  // Seconds are dropped: 23:06:32 reads 23:06.
  EXPECT_EQ(ResolveWallTime(lmt, At(1850, 1, 1, 0, 0)), Utc(1849, 12, 31, 23, 6, 32));
  EXPECT_EQ(ReadClock(utc, Utc(1849, 12, 31, 23, 6, 32)), (ClockReading{23, 6}));
}

}  // namespace
}  // namespace platform::zone
