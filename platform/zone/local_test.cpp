/*
 * Checks the local zone code against outside references: Windows' own time conversion, dates
 * worked out by hand, and the C library's clock. The Windows test steps hour by hour through a
 * year and compares offsets, so its result depends on the machine's zone settings; the date cases
 * use fixed rules and instants.
 */
#include "platform/zone/local.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <ctime>

#include "platform/zone/posix_rule.h"

namespace platform::zone {
namespace {

#ifdef _WIN32

std::int64_t UnixSeconds(const SYSTEMTIME& st) {
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  const std::int64_t ticks =
      (static_cast<std::int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // A FILETIME counts 100-nanosecond ticks from 1601, so ten million make a second, and the
  // subtraction moves the start to 1970.
  return ticks / 10000000 - 11644473600;
}

// Windows converts with its own settings; the zone made from them must agree
// through a whole year, the transitions included. The tests run with a zone
// that has daylight time (see cmake/HoxTest.cmake).
TEST(LoadLocal, AgreesWithWindowsOwnConversion) {
  Zone local = LoadLocal();
  SYSTEMTIME now;
  GetSystemTime(&now);
  int checked_dst = 0;
  for (int day = 0; day < 366; ++day) {
    for (int hour = 0; hour < 24; hour += 1) {
      SYSTEMTIME utc{};
      utc.wYear = now.wYear;
      utc.wMonth = 1;
      utc.wDay = 1;
      const std::int64_t t = UnixSeconds(utc) + day * 86400 + hour * 3600;
      const std::int64_t ticks = (t + 11644473600) * 10000000;
      const FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
      SYSTEMTIME at, wall;
      FileTimeToSystemTime(&ft, &at);
      ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &at, &wall));
      // The wall clock's fields are read as if they were UTC, so the difference is the offset
      // east: 01:00 on the wall at 00:00 UTC gives 3600.
      const std::int64_t offset = UnixSeconds(wall) - t;
      ASSERT_EQ(local.OffsetAt(t), offset) << "day " << day << " hour " << hour;
      // Counts hours whose offset differs from that at the start of the year. South of the equator
      // those are the standard time hours, which still proves that a change was crossed.
      checked_dst += offset != local.OffsetAt(UnixSeconds(utc));
    }
  }
  EXPECT_GT(checked_dst, 0) << "the zone under test has no daylight time";
}

#endif

// 2040-06-01 01:30 UTC, past the reach of a 32-bit time_t.
constexpr std::int64_t kJune2040 = 2222127000;

// At 01:30 UTC on June 1, PDT is seven hours behind and shows 18:30 on May 31, while fourteen
// hours ahead it is 15:30 on June 1.
TEST(Today, IsTheDateOnTheZonesClockAtTheInstantGiven) {
  const struct {
    const char* rule;
    CivilDate date;
  } cases[] = {
      {"PST8PDT,M3.2.0,M11.1.0", {2040, 5, 31}},
      {"UTC0", {2040, 6, 1}},
      {"<+14>-14", {2040, 6, 1}},
      {"<-12>12", {2040, 5, 31}},
  };
  for (const auto& c : cases) {
    Zone zone = Zone::FromRule(*ParsePosixRule(c.rule));
    EXPECT_EQ(Today(zone, kJune2040), c.date) << c.rule;
  }
  Zone utc;
  EXPECT_EQ(Today(utc, 0), (CivilDate{1970, 1, 1}));
}

TEST(Now, IsTheSystemClock) {
  const std::int64_t before = std::time(nullptr);
  const std::int64_t now = Now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, static_cast<std::int64_t>(std::time(nullptr)));
}

}  // namespace
}  // namespace platform::zone
