// The built program on the set-ups that computers and containers have: zone
// trees without UCT, links to zone files that are not installed, copied zone
// files, no /etc/localtime at all, TZ, and accounts without an entry. Cases
// that need the system's own /etc run in a user and mount namespace of their
// own with an /etc made by the test, so they need no root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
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
std::string PlusThree() {
  platform::zone::testing::TzifSpec spec;
  spec.types = {{3 * 3600, false, "+03"}};
  spec.footer = "<+03>-3";
  const platform::zone::testing::Bytes bytes = platform::zone::testing::BuildTzif(spec);
  return std::string(bytes.begin(), bytes.end());
}

Outcome RunHox(std::vector<std::string> args, std::vector<std::string> env = {}) {
  return Run(
      Invocation{.args = std::move(args), .env = std::move(env), .stdout_path = {}, .prefix = {}});
}

std::vector<std::string> With(std::vector<std::string> args, const fs::path& localtime) {
  args.insert(args.begin(), {"-localtime", Utf8(localtime)});
  return args;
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
  d.Write("tzdir/posix/Asia/Kolkata", PlusThree());
  d.Write("opt/tz/mine", PlusThree());
  const std::string tzdir = "TZDIR=" + Utf8(d / "tzdir");
  const struct {
    std::string tz;
    std::string table;
  } cases[] = {
      {"TZ=Asia/Kolkata", ""},  // half an hour off: checked by its first line
      {"TZ=:America/New_York", JanuaryTable({{"NEW YORK", 0}, {"TOKYO", 14}})},
      {"TZ=/usr/share/zoneinfo/Asia/Tokyo", JanuaryTable({{"TOKYO", 0}, {"TOKYO", 0}})},
      // A name the built-in data lacks, under TZDIR.
      {"TZ=posix/Asia/Kolkata", JanuaryTable({{"KOLKATA", 0}, {"TOKYO", 6}})},
      {"TZ=" + Utf8(d / "opt/tz/mine"), JanuaryTable({{"LOCALTIME", 0}, {"TOKYO", 6}})},
      {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", JanuaryTable({{"LOCALTIME", 0}, {"TOKYO", 8}})},
      {"TZ=JST-9", JanuaryTable({{"LOCALTIME", 0}, {"TOKYO", 0}})},
      // What the C library cannot use is UTC, not the localtime link's zone.
      {"TZ=", JanuaryTable({{"UTC", 0}, {"TOKYO", 9}})},
      {"TZ=Europe/Berln", JanuaryTable({{"UTC", 0}, {"TOKYO", 9}})},
  };
  for (const auto& c : cases) {
    const Outcome o = RunHox(With(kJanuaryTokyo, d / "localtime"), {c.tz, tzdir});
    if (c.table.empty()) {
      EXPECT_TRUE(
          o.out.starts_with("+---------+-------+\n"
                            "| KOLKATA | TOKYO |\n"
                            "+---------+-------+\n"
                            "| 00:00   | 03:30 |\n"))
          << o.out;
    } else {
      EXPECT_EQ(o.out, c.table) << c.tz;
    }
    EXPECT_EQ(o.err, "") << c.tz;
    EXPECT_EQ(o.status, 0) << c.tz;
  }

  // Past midnight in Kiritimati while still yesterday in UTC, the date is
  // Kiritimati's, as the first column is; without TZ, the localtime link's.
  const Outcome kiritimati = RunHox(With({"-h"}, d / "localtime"), {"TZ=Pacific/Kiritimati"});
  EXPECT_NE(kiritimati.err.find("(default \"" + TodayEastBy(14) + "\")"), std::string::npos)
      << kiritimati.err;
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

// /etc as computers and containers leave it; "zoneinfo/..." is a tree inside
// it, mounted at /etc/zoneinfo. A link is written "-> TARGET".
TEST(Setup, SystemLocaltimeShowsTheClockTheCLibraryShows) {
  REQUIRE_NAMESPACES();
  const std::string tokyoPlusThree = JanuaryTable({{"LOCALTIME", 0}, {"TOKYO", 6}});
  const std::string utc = JanuaryTable({{"UTC", 0}, {"TOKYO", 9}});
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string table;
  } cases[] = {
      {"a copy alone", {{"localtime", PlusThree()}}, tokyoPlusThree},
      {"a copy whose zone /etc/timezone names",
       {{"localtime", PlusThree()}, {"timezone", "Europe/Moscow\n"}},
       JanuaryTable({{"MOSCOW", 0}, {"TOKYO", 6}})},
      // Images leave "Etc/UTC" there.
      {"a copy beside a stale /etc/timezone",
       {{"localtime", PlusThree()}, {"timezone", "Etc/UTC\n"}},
       tokyoPlusThree},
      {"/etc/timezone naming no zone",
       {{"localtime", PlusThree()}, {"timezone", "Nowhere\n"}},
       tokyoPlusThree},
      {"a link to the zone its name says",
       {{"localtime", "-> /etc/zoneinfo/Europe/Moscow"}, {"zoneinfo/Europe/Moscow", PlusThree()}},
       JanuaryTable({{"MOSCOW", 0}, {"TOKYO", 6}})},
      // docker run -v /etc/localtime:/etc/localtime on a Debian image.
      {"another zone mounted where the link points",
       {{"localtime", "-> /etc/zoneinfo/Etc/UTC"},
        {"zoneinfo/Etc/UTC", PlusThree()},
        {"timezone", "Etc/UTC\n"}},
       tokyoPlusThree},
      // Container images install no zone files.
      {"a link into a tree that is not installed",
       {{"localtime", "-> /nonexistent/usr/share/zoneinfo/Asia/Karachi"}},
       JanuaryTable({{"KARACHI", 0}, {"TOKYO", 4}})},
      // Alpine, distroless and scratch images: the C library takes UTC.
      {"no /etc/localtime", {}, utc},
      {"no /etc/localtime, and /etc/timezone",
       {{"timezone", "Europe/Berlin\n"}},
       utc},
      {"a link to nothing", {{"localtime", "-> /nonexistent"}}, utc},
      {"a link to a name no zone has", {{"localtime", "-> /etc/zoneinfo/Mars/Olympus"}}, utc},
      {"a loop", {{"localtime", "-> /etc/localtime"}, {"timezone", "Europe/Berlin\n"}}, utc},
      {"a link to a directory",
       {{"localtime", "-> /etc/zoneinfo/Etc"}, {"zoneinfo/Etc/x", ""}},
       utc},
      {"a link to a device", {{"localtime", "-> /dev/null"}}, utc},
      {"an empty file", {{"localtime", ""}, {"timezone", "Europe/Berlin\n"}}, utc},
      {"a file that is no zone", {{"localtime", "TZif garbage"}}, utc},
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
    EXPECT_EQ(o.out, c.table) << c.what;
    EXPECT_EQ(o.err, "") << c.what;
    EXPECT_EQ(o.status, 0) << c.what;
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
    EXPECT_EQ(o.out, JanuaryTable({{"UTC", 0}, {"TOKYO", 9}})) << what;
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
