#include "platform/zone/local.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <ctime>

#include "platform/zone/test_fixtures.h"
#include "platform/zone/wall_time.h"
#include "platform/zone/zone_file.h"

namespace platform::zone {
namespace {

using env::testing::FakeEnvironment;
using testing::FixedZone;
using testing::WriteFile;
using TempDir = fs::testing::TempTree;

constexpr std::int64_t kJuly2024 = 1719792000;

#ifdef _WIN32

std::int64_t UnixSeconds(const SYSTEMTIME& st) {
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  const std::int64_t ticks = (static_cast<std::int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return ticks / 10000000 - 11644473600;
}

// Windows converts with its own settings; the zone made from them must agree
// through a whole year, the transitions included. The tests run with a zone
// that has daylight time (see cmake/HoxTest.cmake).
TEST(LoadLocal, AgreesWithWindowsOwnConversion) {
  const Zone local = LoadLocal();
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
      const std::int64_t offset = UnixSeconds(wall) - t;
      ASSERT_EQ(local.OffsetAt(t), offset) << "day " << day << " hour " << hour;
      checked_dst += offset != local.OffsetAt(UnixSeconds(utc));
    }
  }
  EXPECT_GT(checked_dst, 0) << "the zone under test has no daylight time";
}

#else


TEST(LoadLocal, ReadsTzAsTheCLibraryDoes) {
  TempDir tzdir;
  WriteFile(tzdir, "Area/City", FixedZone(2));
  WriteFile(tzdir, "Area/Junk", {'j', 'u', 'n', 'k'});
  TempDir empty;
  const std::string absolute = WriteFile(tzdir, "elsewhere/zone", FixedZone(4));
  struct Case {
    std::string tz;
    std::string tzdir;
    int want_hours;
  };
  const Case cases[] = {
      {"", tzdir.Root(), 0},
      {":", tzdir.Root(), 0},
      {"Area/City", tzdir.Root(), 2},
      {":Area/City", tzdir.Root(), 2},
      {absolute, empty.Root(), 4},
      {":" + absolute, empty.Root(), 4},
      {"<+03>-3", tzdir.Root(), 3},
      {"EST5EDT,M3.2.0,M11.1.0", tzdir.Root(), -4},
      {"EST5EDT", empty.Root(), -4},  // no file of that name: the US rules
      {"Area/Junk", tzdir.Root(), 0},
      {"Area/None", tzdir.Root(), 0},
      {"/nonexistent/zone", tzdir.Root(), 0},
      {"not a zone", tzdir.Root(), 0},
  };
  for (const Case& c : cases) {
    const FakeEnvironment env{{"TZ", c.tz}, {"TZDIR", c.tzdir}};
    EXPECT_EQ(LoadLocal(env).OffsetAt(kJuly2024), c.want_hours * 3600) << c.tz;
  }
}

TEST(LoadLocal, WithoutTzReadsEtcLocaltime) {
  const auto data = ReadZoneFile("/etc/localtime");
  std::expected<Zone, std::string> expected =
      data && *data ? Zone::FromOwnedBytes(**data) : std::expected<Zone, std::string>(Zone());
  if (!expected) expected = Zone();
  const Zone local = LoadLocal(FakeEnvironment());
  for (std::int64_t t : {std::int64_t{0}, kJuly2024, kJuly2024 + 182 * 86400}) {
    EXPECT_EQ(local.OffsetAt(t), expected->OffsetAt(t));
  }
}

#endif

TEST(Today, IsTheDateOnTheLocalClock) {
  for (const char* tz : {"<+14>-14", "<-12>12", "UTC0"}) {
    const FakeEnvironment env{{"TZ", tz}};
    const Zone zone = LoadLocal(env);
    const CivilDate before = WallClockAt(zone, std::time(nullptr)).date;
    const CivilDate today = Today(env);
    const CivilDate after = WallClockAt(zone, std::time(nullptr)).date;
    EXPECT_TRUE(today == before || today == after) << tz;
  }
}

}  // namespace
}  // namespace platform::zone
