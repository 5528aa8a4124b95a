// The built program on the set-ups that computers and containers have: zone
// trees without UCT, links to zone files that are not installed, copied zone
// files, no /etc/localtime at all, TZ, and accounts without an entry. Cases
// that need the system's own /etc run in a user and mount namespace of their
// own with an /etc made by the test, so they need no root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/zone/test_fixtures.h"
#include "tests/expected_output.h"
#include "tests/run_hox.h"

namespace hox::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kJanuaryTokyo = {"-config-file", "/nonexistent", "-date",
                                                "2024-01-15",   "-timezones",   "Asia/Tokyo"};

// A zone file three hours east of UTC all year.
std::string PlusThree() { return platform::zone::testing::FixedZoneText(3); }

Outcome RunHox(std::vector<std::string> args, std::vector<std::string> env = {}) {
  return Run(
      Invocation{.args = std::move(args), .env = std::move(env), .stdout_path = {}, .prefix = {}});
}

std::vector<std::string> With(std::vector<std::string> args, const fs::path& localtime) {
  args.insert(args.begin(), {"-localtime", Utf8(localtime)});
  return args;
}

// The first column of a January table beside Tokyo's.
std::string FirstColumn(const std::string& heading, int hours_east) {
  return JanuaryTable({{heading, 0}, {"TOKYO", 9 - hours_east}});
}

#ifdef __GLIBC__
constexpr bool kGnuCLibrary = true;
#else
constexpr bool kGnuCLibrary = false;
#endif

// What GNU's C library makes of the same set-up: date's offset on the
// table's day, "+0300". Nothing where this machine has no date to ask, or
// another C library, which reads TZ in its own way (musl knows no TZDIR).
std::optional<std::string> CLibraryOffset(std::vector<std::string> env,
                                          std::vector<std::string> prefix = {}) {
  static const char kDate[] = "/bin/date";
  if (!kGnuCLibrary || !fs::exists(kDate)) return std::nullopt;
  Outcome o = Run(Invocation{.args = {"-d", "@1705320000", "+%z"},  // 2024-01-15 12:00 UTC
                             .env = std::move(env),
                             .stdout_path = {},
                             .prefix = std::move(prefix),
                             .program = kDate});
  if (o.status != 0) return std::nullopt;
  return o.out;
}

std::string OffsetText(int hours_east) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d00\n", hours_east < 0 ? '-' : '+',
                hours_east < 0 ? -hours_east : hours_east);
  return text;
}

TEST(Setup, LocaltimeOutsideATreeWithUctStillNamesItsZone) {
  TempDir d;
  d.Write("usr/share/zoneinfo/Europe/Berlin", "");
  fs::create_directory(d / "etc");
  fs::create_symlink("../usr/share/zoneinfo/Europe/Berlin", d / "etc/localtime");
  fs::create_symlink(d / "nowhere/usr/share/zoneinfo/Etc/UTC", d / "dangling");
  d.Write("copy", PlusThree());
  d.Write("not-a-zone", "# no zone here\n");
  const struct {
    const char* what;
    std::string localtime;
    std::string table;
  } cases[] = {
      // Debian 13 ships no UCT.
      {"a zone tree without UCT", "etc/localtime", JanuaryTable({{"BERLIN", 0}, {"TOKYO", 8}})},
      // Container images install no zone files.
      {"a link to zone files that are not there", "dangling",
       JanuaryTable({{"UTC", 0}, {"TOKYO", 9}})},
      // cp /usr/share/zoneinfo/X /etc/localtime, or a mounted file.
      {"a copy of a zone file", "copy", JanuaryTable({{"LOCALTIME", 0}, {"TOKYO", 6}})},
  };
  for (const auto& c : cases) {
    const Outcome o = RunHox(With(kJanuaryTokyo, d / c.localtime));
    EXPECT_EQ(o.out, c.table) << c.what;
    EXPECT_EQ(o.err, "") << c.what;
    EXPECT_EQ(o.status, 0) << c.what;
  }

  // A file that holds no zone: the walk's own failure.
  const Outcome o = RunHox(With(kJanuaryTokyo, d / "not-a-zone"));
  EXPECT_EQ(o.err, "Unable to find local timezone\n");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
}

// Today's date where the clock is east of UTC by the given hours.
std::string TodayEastBy(int hours) {
  const auto now = std::chrono::system_clock::now() + std::chrono::hours(hours);
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

TEST(Setup, TzIsReadAsTheCLibraryReadsIt) {
  TempDir d;
  d.Write("zoneinfo/UCT", "");
  d.Write("zoneinfo/Europe/Berlin", "");
  fs::create_symlink(d / "zoneinfo/Europe/Berlin", d / "localtime");
  d.Write("tzdir/posix/Mars/Phobos", PlusThree());
  d.Write("opt/tz/mine", PlusThree());
  fs::create_directory(d / "empty");
  const std::string tzdir = "TZDIR=" + Utf8(d / "tzdir");
  const struct {
    std::vector<std::string> env;
    std::string heading;
    int hours_east;
    bool better = false;  // than the C library, which shows UTC here
  } cases[] = {
      {{"TZ=Asia/Karachi"}, "KARACHI", 5},
      {{"TZ=:America/New_York"}, "NEW YORK", -5},
      {{"TZ=/usr/share/zoneinfo/Asia/Tokyo"}, "TOKYO", 9},
      // A zone hox carries, whatever TZDIR holds.
      {{"TZ=Asia/Tokyo", "TZDIR=" + Utf8(d / "empty")}, "TOKYO", 9, true},
      // A name the built-in data lacks, under TZDIR.
      {{"TZ=posix/Mars/Phobos", tzdir}, "PHOBOS", 3},
      // The posix/ and right/ folders hold the zones of their names.
      {{"TZ=right/Asia/Tokyo", "TZDIR=" + Utf8(d / "empty")}, "TOKYO", 9, true},
      {{"TZ=posix/Asia/Karachi", "TZDIR=" + Utf8(d / "empty")}, "KARACHI", 5, true},
      {{"TZ=" + Utf8(d / "opt/tz/mine")}, "LOCALTIME", 3},
      {{"TZ=CET-1CEST,M3.5.0,M10.5.0/3"}, "LOCALTIME", 1},
      {{"TZ=JST-9"}, "LOCALTIME", 9},
      {{"TZ=<-03>3"}, "LOCALTIME", -3},
      {{"TZ=EST5"}, "LOCALTIME", -5},
      {{"TZ=UTC0"}, "LOCALTIME", 0},
      // What the C library cannot use is UTC, not the localtime link's zone.
      {{"TZ="}, "UTC", 0},
      {{"TZ=:"}, "UTC", 0},
      {{"TZ=Europe/Berln"}, "UTC", 0},
  };
  for (const auto& c : cases) {
    const Outcome o = RunHox(With(kJanuaryTokyo, d / "localtime"), c.env);
    EXPECT_EQ(o.out, FirstColumn(c.heading, c.hours_east)) << c.env[0];
    EXPECT_EQ(o.err, "") << c.env[0];
    EXPECT_EQ(o.status, 0) << c.env[0];
    if (const auto clib = CLibraryOffset(c.env); clib && !c.better) {
      EXPECT_EQ(*clib, OffsetText(c.hours_east)) << c.env[0];
    }
  }

  // Past midnight in Kiritimati while still yesterday in UTC, the date is
  // Kiritimati's, as the first column is; without TZ, the localtime link's.
  for (const char* tz : {"TZ=Pacific/Kiritimati", "TZ=<+14>-14"}) {
    const Outcome kiritimati = RunHox(With({"-h"}, d / "localtime"), {tz});
    EXPECT_NE(kiritimati.err.find("(default \"" + TodayEastBy(14) + "\")"), std::string::npos)
        << tz << kiritimati.err;
  }
  d.Write("zoneinfo/Asia/Tokyo", "");
  fs::create_symlink(d / "zoneinfo/Asia/Tokyo", d / "tokyo");
  const Outcome tokyo = RunHox(With({"-h"}, d / "tokyo"));
  EXPECT_NE(tokyo.err.find("(default \"" + TodayEastBy(9) + "\")"), std::string::npos) << tokyo.err;
}

// Runs hox as user 0 of a namespace of its own, with the test's etc mounted
// over /etc and nothing of the environment but env.
Outcome RunWithEtc(const fs::path& etc, std::vector<std::string> args,
                   std::vector<std::string> env = {}) {
  return Run(Invocation{.args = std::move(args),
                        .env = std::move(env),
                        .stdout_path = {},
                        .prefix = *PrivateMounts({{etc, "/etc"}})});
}

#define REQUIRE_NAMESPACES()                                                            \
  if (!PrivateMounts({})) {                                                             \
    GTEST_SKIP() << "this kernel refuses user and mount namespaces (unshare -Urm), so " \
                    "the system's own /etc cannot be replaced";                         \
  }

constexpr std::string_view kRootEntry = "root:x:0:0:root:/root:/bin/sh\n";

// /etc as computers and containers leave it, each beside what the C library
// shows there. "zoneinfo/..." is a tree inside it, so at /etc/zoneinfo; a
// link is written "-> TARGET".
TEST(Setup, SystemLocaltimeShowsTheClockTheCLibraryShows) {
  REQUIRE_NAMESPACES();
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string heading;
    int hours_east;
    bool better = false;  // than the C library, which shows UTC here
  } cases[] = {
      {"a copy alone", {{"localtime", PlusThree()}}, "LOCALTIME", 3},
      {"a copy whose zone /etc/timezone names",
       {{"localtime", PlusThree()}, {"timezone", "Europe/Moscow\n"}},
       "MOSCOW",
       3},
      // Images leave "Etc/UTC" there.
      {"a copy beside a stale /etc/timezone",
       {{"localtime", PlusThree()}, {"timezone", "Etc/UTC\n"}},
       "LOCALTIME",
       3},
      {"/etc/timezone naming no zone",
       {{"localtime", PlusThree()}, {"timezone", "Nowhere\n"}},
       "LOCALTIME",
       3},
      // "Local" is this program's word for the zone looked for.
      {"/etc/timezone saying Local",
       {{"localtime", PlusThree()}, {"timezone", "Local\n"}},
       "LOCALTIME",
       3},
      {"a link to the zone its name says",
       {{"localtime", "-> /etc/zoneinfo/Europe/Moscow"}, {"zoneinfo/Europe/Moscow", PlusThree()}},
       "MOSCOW",
       3},
      {"a link into the tree's right/ folder",
       {{"localtime", "-> /etc/zoneinfo/right/Europe/Moscow"},
        {"zoneinfo/right/Europe/Moscow", PlusThree()}},
       "MOSCOW",
       3},
      // docker run -v /etc/localtime:/etc/localtime on a Debian image.
      {"another zone mounted where the link points",
       {{"localtime", "-> /etc/zoneinfo/Etc/UTC"},
        {"zoneinfo/Etc/UTC", PlusThree()},
        {"timezone", "Etc/UTC\n"}},
       "LOCALTIME",
       3},
      // Container images install no zone files.
      {"a link into a tree that is not installed",
       {{"localtime", "-> /nonexistent/usr/share/zoneinfo/Asia/Karachi"}},
       "KARACHI",
       5,
       true},
      // Alpine, distroless and scratch images.
      {"no /etc/localtime", {}, "UTC", 0},
      {"no /etc/localtime, and /etc/timezone", {{"timezone", "Europe/Berlin\n"}}, "UTC", 0},
      {"a link to nothing", {{"localtime", "-> /nonexistent"}}, "UTC", 0},
      {"a link to a name no zone has", {{"localtime", "-> /etc/zoneinfo/Mars/Olympus"}}, "UTC", 0},
      {"a loop", {{"localtime", "-> /etc/localtime"}, {"timezone", "Europe/Berlin\n"}}, "UTC", 0},
      {"a link to a directory",
       {{"localtime", "-> /etc/zoneinfo/Etc"}, {"zoneinfo/Etc/x", ""}},
       "UTC",
       0},
      {"a link to a device", {{"localtime", "-> /dev/null"}}, "UTC", 0},
      {"an empty file", {{"localtime", ""}, {"timezone", "Europe/Berlin\n"}}, "UTC", 0},
      {"a file that is no zone", {{"localtime", "TZif garbage"}}, "UTC", 0},
  };
  for (const auto& c : cases) {
    TempDir d;
    d.Write("etc/passwd", kRootEntry);
    for (const auto& [name, content] : c.files) {
      if (content.starts_with("-> ")) {
        fs::create_directories((d / "etc" / name).parent_path());
        fs::create_symlink(content.substr(3), d / "etc" / name);
      } else {
        d.Write("etc/" + name, content);
      }
    }
    const Outcome o = RunWithEtc(d / "etc", kJanuaryTokyo);
    EXPECT_EQ(o.out, FirstColumn(c.heading, c.hours_east)) << c.what;
    EXPECT_EQ(o.err, "") << c.what;
    EXPECT_EQ(o.status, 0) << c.what;
    if (const auto clib = CLibraryOffset({}, *PrivateMounts({{d / "etc", "/etc"}}));
        clib && !c.better) {
      EXPECT_EQ(*clib, OffsetText(c.hours_east)) << c.what;
    }
  }
}

// Distroless and minimal images have no zone tree: TZ names a zone hox
// carries, and that one clock gives today's date in both modes and is the
// zone named "Local". Between them, Kiritimati and the zone twelve hours
// west of UTC are a day off UTC's date at any hour.
TEST(Setup, OneClockWithoutAZoneTree) {
  TempDir empty;
  const auto prefix = PrivateMounts({{empty.path(), "/usr/share/zoneinfo"}});
  if (!prefix) GTEST_SKIP() << "this kernel refuses user and mount namespaces (unshare -Urm)";
  const auto run = [&](std::vector<std::string> args, const std::string& tz) {
    args.insert(args.begin(), {"-config-file", "/nonexistent"});
    return e2e::Run(Invocation{
        .args = std::move(args), .env = {"TZ=" + tz}, .stdout_path = {}, .prefix = *prefix});
  };
  const struct {
    std::string tz;
    std::string heading;
    int hours_east;
  } cases[] = {{"Pacific/Kiritimati", "KIRITIMATI", 14}, {"Etc/GMT+12", "GMT+12", -12}};
  for (const auto& c : cases) {
    for (const char* local : {"-include-local-timezone=true", "-include-local-timezone=false"}) {
      const Outcome help = run({local, "-h"}, c.tz);
      EXPECT_NE(help.err.find("(default \"" + TodayEastBy(c.hours_east) + "\")"), std::string::npos)
          << c.tz << " " << local << help.err;
    }
    const Outcome first = run({"-date", "2024-01-15", "-timezones", "Asia/Tokyo"}, c.tz);
    EXPECT_EQ(first.out, FirstColumn(c.heading, c.hours_east)) << c.tz;
    const Outcome named = run(
        {"-include-local-timezone=false", "-date", "2024-01-15", "-timezones", "Local,Asia/Tokyo"},
        c.tz);
    EXPECT_EQ(named.out, FirstColumn("LOCAL", c.hours_east)) << c.tz;
    EXPECT_EQ(named.err, "") << c.tz;
  }
}

// Reading /etc/localtime never waits, and never reads a huge file whole.
TEST(Setup, SystemLocaltimeThatIsNoFileToRead) {
  REQUIRE_NAMESPACES();
  for (const bool fifo : {true, false}) {
    const char* what = fifo ? "a FIFO" : "a 10 GB file";
    TempDir d;
    d.Write("etc/passwd", kRootEntry);
    const fs::path localtime = d / "etc/localtime";
    if (fifo) {
      ASSERT_EQ(mkfifo(localtime.c_str(), 0644), 0);
    } else {
      d.Write("etc/localtime", "");
      fs::resize_file(localtime, std::uintmax_t{10} << 30);  // sparse
    }
    const Outcome o = RunWithEtc(d / "etc", kJanuaryTokyo);
    EXPECT_EQ(o.out, FirstColumn("UTC", 0)) << what;
    EXPECT_EQ(o.err, "") << what;
    EXPECT_EQ(o.status, 0) << what;
  }
}

TEST(Setup, HomeWithoutAnAccountEntry) {
  REQUIRE_NAMESPACES();
  TempDir d;
  // docker run --user 12345: the id has no entry.
  d.Write("etc/passwd", "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n");
  const std::vector<std::string> tokyo = {"-include-local-timezone=false", "-date", "2024-01-15",
                                          "-timezones", "Asia/Tokyo"};

  Outcome o = RunWithEtc(d / "etc", {"-h"}, {"HOME=/home/guest"});
  EXPECT_NE(o.err.find("(default \"/home/guest/.config/hox/hox.json\")"), std::string::npos)
      << o.err;
  EXPECT_EQ(o.status, 0);
  o = RunWithEtc(d / "etc", tokyo, {"HOME=/home/guest"});
  EXPECT_EQ(o.out, JanuaryTable({{"TOKYO", 0}}));
  EXPECT_EQ(o.status, 0);

  // Nothing names a home: the one failure left.
  for (const char* home : {"", "HOME=", "HOME=relative"}) {
    o = RunWithEtc(d / "etc", tokyo,
                   home[0] ? std::vector<std::string>{home} : std::vector<std::string>{});
    EXPECT_EQ(o.err, "user: unknown userid 0\n") << home;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.status, 1);
  }
}

TEST(Setup, PasswdCommentsAreNoEntries) {
  REQUIRE_NAMESPACES();
  TempDir d;
  d.Write("etc/passwd", "#root:x:0:0::/old-root:/bin/sh\n\n  \nroot:x:0:0::/real-root:/bin/sh\n");
  const Outcome o = RunWithEtc(d / "etc", {"-h"});
  EXPECT_NE(o.err.find("(default \"/real-root/.config/hox/hox.json\")"), std::string::npos)
      << o.err;
  EXPECT_EQ(o.status, 0);
}

}  // namespace
}  // namespace hox::e2e
