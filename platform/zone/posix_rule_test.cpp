/*
 * Tests POSIX time zone rules in two steps: what ParsePosixRule stores or refuses for a text, then
 * which offset the parsed rule gives for an instant. Stored offsets are seconds east of UTC, so
 * their sign is the reverse of the one in the text. ExpectOffsets parses a rule and checks
 * OffsetAt at chosen instants, often the last second before a change and the change itself. The
 * period test then holds PeriodAt against OffsetAt, and the last test goes out to the ends of the
 * 64-bit range.
 */
#include "platform/zone/posix_rule.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using Kind = PosixRule::Date::Kind;

using testing::Utc;

TEST(ParsePosixRule, ReadsNamesOffsetsAndDates) {
  // CET-1 is one hour east, hence +3600, and with no offset after CEST dst is one hour more, 7200.
  // M3.5.0 is the last Sunday of March; without a time after a slash the change comes at 02:00,
  // 7200 seconds.
  const std::optional<PosixRule> berlin = ParsePosixRule("CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(berlin);
  EXPECT_EQ(berlin->std_offset, 3600);
  EXPECT_TRUE(berlin->has_dst);
  EXPECT_EQ(berlin->dst_offset, 7200);
  EXPECT_EQ(berlin->start.kind, Kind::kMonthWeekDay);
  EXPECT_EQ(berlin->start.month, 3);
  EXPECT_EQ(berlin->start.week, 5);
  EXPECT_EQ(berlin->start.day, 0);
  EXPECT_EQ(berlin->start.time, 7200);
  EXPECT_EQ(berlin->end.month, 10);
  EXPECT_EQ(berlin->end.time, 10800);

  // Angle brackets let a name hold digits and a sign. -3:30 becomes 3 * 3600 + 30 * 60 = 12600,
  // and without a second name there is no dst.
  const std::optional<PosixRule> tehran = ParsePosixRule("<+0330>-3:30");
  ASSERT_TRUE(tehran);
  EXPECT_EQ(tehran->std_offset, 12600);
  EXPECT_FALSE(tehran->has_dst);

  // A change time may be negative: /-1 is stored as -3600, which is 23:00 on the day before.
  const std::optional<PosixRule> nuuk = ParsePosixRule("<-02>2<-01>,M3.5.0/-1,M10.5.0/0");
  ASSERT_TRUE(nuuk);
  EXPECT_EQ(nuuk->std_offset, -7200);
  EXPECT_EQ(nuuk->dst_offset, -3600);
  EXPECT_EQ(nuuk->start.time, -3600);
  EXPECT_EQ(nuuk->end.time, 0);

  // Here dst has its own offset, 4 hours west. A bare day counts from 0 and a J day from 1. 25:00
  // dst on J365 is 24:00 standard time, so dst fills the year.
  const std::optional<PosixRule> all_year = ParsePosixRule("EST5EDT4,0/0,J365/25");
  ASSERT_TRUE(all_year);
  EXPECT_EQ(all_year->dst_offset, -4 * 3600);
  EXPECT_EQ(all_year->start.kind, Kind::kDayOfYear);
  EXPECT_EQ(all_year->start.time, 0);
  EXPECT_EQ(all_year->end.kind, Kind::kJulianNoLeap);
  EXPECT_EQ(all_year->end.day, 365);
  EXPECT_EQ(all_year->end.time, 25 * 3600);

  // Values at the edges: 24:59:59 for an offset, 167:59:59 for a change time. The sign covers
  // minutes and seconds too, so the last one is -(601200 + 3599) = -604799.
  const std::optional<PosixRule> extremes =
      ParsePosixRule("<-00>+24:59:59<A-1>-24,M1.1.6/+167,J1/-167:59:59");
  ASSERT_TRUE(extremes);
  EXPECT_EQ(extremes->std_offset, -(24 * 3600 + 59 * 60 + 59));
  EXPECT_EQ(extremes->dst_offset, 24 * 3600);
  EXPECT_EQ(extremes->start.time, 167 * 3600);
  EXPECT_EQ(extremes->end.time, -(167 * 3600 + 59 * 60 + 59));
}

// The texts fail for short or unclosed names, a missing offset, hour 25 or minute 60, dst without
// two dates, fields out of range and trailing characters. J days start at 1, so J0 is refused;
// zero-based days end at 365, so 366 is.
TEST(ParsePosixRule, RefusesAnythingElse) {
  for (const char* text : {"",
                           "CET",
                           "CE-1",
                           "<AB>1",
                           "<+03-3",
                           "<+0 3>-3",
                           "CET25",
                           "CET-1:60",
                           "CET-1 ",
                           "CET-1CEST",
                           "CET-1CEST-2",
                           "CET-1CEST,M3.5.0",
                           "CET-1CEST,M3.5.0,",
                           "CET-1CEST,M13.1.0,M10.5.0",
                           "CET-1CEST,M3.6.0,M10.5.0",
                           "CET-1CEST,M3.5.7,M10.5.0",
                           "CET-1CEST,M3.0.0,M10.5.0",
                           "CET-1CEST,M3.5,M10.5.0",
                           "CET-1CEST,J0,J365",
                           "CET-1CEST,366,J1",
                           "CET-1CEST,M3.5.0/168,M10.5.0",
                           "CET-1CEST,M3.5.0,M10.5.0/3x",
                           "CET-1CEST,M3.5.0,M10.5.0,J1"}) {
    EXPECT_FALSE(ParsePosixRule(text)) << text;
  }
}

// An instant in Unix seconds and the offset east of UTC expected there.
struct OffsetCase {
  std::int64_t t;
  std::int32_t want;
};

// A text that does not parse ends only this helper, before the empty optional is dereferenced; the
// calling test goes on.
void ExpectOffsets(const char* text, std::initializer_list<OffsetCase> cases) {
  const std::optional<PosixRule> rule = ParsePosixRule(text);
  ASSERT_TRUE(rule) << text;
  for (const OffsetCase& c : cases) {
    EXPECT_EQ(rule->OffsetAt(c.t), c.want) << text << " at " << c.t;
  }
}

// The start is read on the standard clock and the end on the dst clock. For CET that is 02:00 - 1
// h and 03:00 - 2 h, both 01:00 UTC; for EST it is 02:00 + 5 h = 07:00 and 02:00 + 4 h = 06:00
// UTC. The second of the change already has the new offset.
TEST(PosixRuleOffset, ChangesAtTheTransitionSecond) {
  ExpectOffsets("CET-1CEST,M3.5.0,M10.5.0/3", {{Utc(2024, 3, 31, 0, 59, 59), 3600},
                                               {Utc(2024, 3, 31, 1), 7200},
                                               {Utc(2024, 10, 27, 0, 59, 59), 7200},
                                               {Utc(2024, 10, 27, 1), 3600},
                                               {Utc(2024, 1, 1), 3600},
                                               {Utc(2023, 12, 31, 23), 3600}});
  // West of UTC the same wall times fall later on the UTC clock.
  ExpectOffsets("EST5EDT,M3.2.0,M11.1.0", {{Utc(2024, 3, 10, 6, 59, 59), -18000},
                                           {Utc(2024, 3, 10, 7), -14400},
                                           {Utc(2024, 11, 3, 5, 59, 59), -14400},
                                           {Utc(2024, 11, 3, 6), -18000}});
}

// The start month comes after the end month, so dst is the time outside April to October. Sunday 7
// April 03:00 at +11 is 16:00 UTC on the 6th; Sunday 6 October 02:00 at +10 is 16:00 UTC on the
// 5th.
TEST(PosixRuleOffset, SouthernHemisphereKeepsDstOverNewYear) {
  ExpectOffsets("AEST-10AEDT,M10.1.0,M4.1.0/3", {{Utc(2024, 4, 6, 15, 59, 59), 39600},
                                                 {Utc(2024, 4, 6, 16), 36000},
                                                 {Utc(2024, 10, 5, 15, 59, 59), 36000},
                                                 {Utc(2024, 10, 5, 16), 39600},
                                                 {Utc(2024, 12, 31, 23, 30), 39600},
                                                 {Utc(2025, 1, 1, 0, 30), 39600},
                                                 {Utc(2024, 7, 1), 36000}});
}

TEST(PosixRuleOffset, CountsJulianAndZeroBasedDays) {
  // J60 is 1 March in every year; day 59 is 29 February in a leap year.
  ExpectOffsets("AAA0BBB,J60,J300", {{Utc(2024, 3, 1, 1, 59, 59), 0},
                                     {Utc(2024, 3, 1, 2), 3600},
                                     {Utc(2023, 3, 1, 2), 3600},
                                     {Utc(2023, 2, 28, 23), 0}});
  // In 2023 the 31 + 28 = 59 days of January and February come before day 59, which is therefore 1
  // March. The change is at the default 02:00, the same in UTC because AAA has offset 0.
  ExpectOffsets("AAA0BBB,59,300", {{Utc(2024, 2, 29, 1, 59, 59), 0},
                                   {Utc(2024, 2, 29, 2), 3600},
                                   {Utc(2023, 3, 1, 1, 59, 59), 0},
                                   {Utc(2023, 3, 1, 2), 3600}});
}

// Hours count from midnight of the named date and may leave that day: -1 on 31 March is 23:00 on
// the 30th, which two hours west of UTC is 01:00 UTC on the 31st.
TEST(PosixRuleOffset, TakesTimesFromMinus167To167Hours) {
  // First Sunday of March 2024 is the 3rd; 167 hours on is the 9th, 23:00.
  ExpectOffsets("AAA0BBB,M3.1.0/167,M10.1.0",
                {{Utc(2024, 3, 9, 22, 59, 59), 0}, {Utc(2024, 3, 9, 23), 3600}});
  // Nuuk changes at -1:00 local standard time, 01:00 UTC as in Europe.
  ExpectOffsets("<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {{Utc(2024, 3, 31, 0, 59, 59), -7200},
                                                    {Utc(2024, 3, 31, 1), -3600},
                                                    {Utc(2024, 10, 27, 0, 59, 59), -3600},
                                                    {Utc(2024, 10, 27, 1), -7200}});
}

// A change named for one year can fall in the next or the one before, so the changes of the
// instant's own UTC year are not enough. J180 is 29 June, and 02:00 dst is 01:00 UTC; J365/48 is 2
// January 00:00 dst, 23:00 UTC on the 1st. In the last rule the old year's end and the new year's
// start meet at 05:00 UTC, with no gap.
TEST(PosixRuleOffset, FollowsTransitionsPushedIntoTheNeighbouringYear) {
  // Dst starts on 31 December of the year before.
  ExpectOffsets("AAA0BBB,J1/-24,J180", {{Utc(2023, 12, 30, 23, 59, 59), 0},
                                        {Utc(2023, 12, 31), 3600},
                                        {Utc(2024, 1, 5), 3600},
                                        {Utc(2024, 6, 29, 0, 59, 59), 3600},
                                        {Utc(2024, 6, 29, 1), 0}});
  // Dst ends on 2 January of the year after (48:00 local dst time).
  ExpectOffsets("AAA0BBB,J180,J365/48", {{Utc(2025, 1, 1, 22, 59, 59), 3600},
                                         {Utc(2025, 1, 1, 23), 0},
                                         {Utc(2025, 1, 10), 0},
                                         {Utc(2024, 12, 25), 3600}});
  // Dst all year, also in the hour around New Year.
  ExpectOffsets("EST5EDT,0/0,J365/25", {{Utc(2024, 1, 1), -14400},
                                        {Utc(2024, 12, 31, 23, 59, 59), -14400},
                                        {Utc(2025, 1, 1, 5), -14400},
                                        {Utc(2024, 7, 1), -14400}});
}

TEST(PosixRulePeriod, KeepsOneOffsetFromStartToEnd) {
  // Hour by hour over two years, through New Year and both kinds of year.
  for (const char* text : {"CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                           "AAA0BBB,J1/-24,J180", "AAA0BBB,J180,J365/48", "EST5EDT,0/0,J365/25"}) {
    const std::optional<PosixRule> rule = ParsePosixRule(text);
    ASSERT_TRUE(rule) << text;
    for (std::int64_t t = Utc(2023, 12, 1); t < Utc(2025, 2, 1); t += 3600) {
      const OffsetPeriod period = rule->PeriodAt(t);
      ASSERT_TRUE(period.Contains(t)) << text << " at " << t;
      ASSERT_EQ(period.offset, rule->OffsetAt(t));
      // The first, middle and last second must agree. until itself lies outside the period, hence
      // the - 1.
      for (std::int64_t inside :
           {period.from, period.from + (period.until - period.from) / 2, period.until - 1}) {
        ASSERT_EQ(rule->PeriodAt(inside).offset, period.offset) << text << " at " << inside;
      }
    }
  }
}

TEST(PosixRuleOffset, RepeatsEvery400YearsUpToTheEndsOfTime) {
  const std::optional<PosixRule> rule = ParsePosixRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
  ASSERT_TRUE(rule);
  // The Gregorian calendar repeats after 400 years: 400 * 365 + 97 leap days = 146097 days, which
  // is exactly 20871 weeks, so weekdays repeat too.
  const std::int64_t cycle = 146097LL * 86400;
  for (std::int64_t t : {Utc(2024, 4, 6, 15, 59, 59), Utc(2024, 4, 6, 16), Utc(2024, 1, 1)}) {
    // A million cycles are about 1.26e16 seconds, well within 64 bits.
    EXPECT_EQ(rule->OffsetAt(t + 1000000 * cycle), rule->OffsetAt(t));
    EXPECT_EQ(rule->OffsetAt(t - 1000000 * cycle), rule->OffsetAt(t));
  }
  for (std::int64_t t :
       {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    // The season is left open here; the answer only has to be one of the rule's two offsets.
    const std::int32_t offset = rule->OffsetAt(t);
    EXPECT_TRUE(offset == 36000 || offset == 39600);
  }
}

}  // namespace
}  // namespace platform::zone
