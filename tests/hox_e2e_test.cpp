// The built program, run as a user runs it: real files, links, archives and
// environment variables in a temporary directory; every byte checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/expected_output.h"
#include "tests/run_hox.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace hox::e2e {
namespace {

namespace fs = std::filesystem;

// The computer's own zone in these tests, with its offset from UTC in
// January and the top of the typical day's table. On POSIX the Machine below
// links localtime to it. On Windows the registry step finds it: wine writes
// the Windows name of the host's zone for every process it starts, and ctest
// runs these tests with TZ=UTC, which wine names "Greenwich Standard Time",
// the Windows name of Atlantic/Reykjavik.
struct LocalZone {
  std::string_view name;
  std::string_view heading;
  int january_offset;
  std::string_view typical_day_top;
};
#ifdef _WIN32
constexpr LocalZone kLocal = {"Atlantic/Reykjavik", "REYKJAVIK", 0,
                              "+-----------+----------+-------+\n"
                              "| REYKJAVIK | NEW YORK | TOKYO |\n"
                              "+-----------+----------+-------+\n"
                              "| 00:00     | 19:00    | 09:00 |\n"};
#else
constexpr LocalZone kLocal = {"Europe/Berlin", "BERLIN", 1,
                              "+--------+----------+-------+\n"
                              "| BERLIN | NEW YORK | TOKYO |\n"
                              "+--------+----------+-------+\n"
                              "| 00:00  | 18:00    | 08:00 |\n"};
#endif

// The computer's zone setting for a run: on POSIX a zoneinfo tree whose root
// holds UCT and a localtime link into it (to local); on Windows the registry
// (above), so the link that the runs name is never made nor examined.
class Machine {
 public:
  explicit Machine([[maybe_unused]] std::string_view local = kLocal.name) {
#ifdef _WIN32
    const char* tz = std::getenv("TZ");
    if (tz == nullptr || std::string_view(tz) != "UTC") {
      throw std::runtime_error("run with TZ=UTC: wine takes the registry's zone from it");
    }
#else
    dir_.Write("zoneinfo/UCT", "");
    dir_.Write("zoneinfo/" + std::string(local), "");
    fs::create_symlink(dir_ / "zoneinfo" / local, dir_ / "localtime");
#endif
  }
  const TempDir& dir() const { return dir_; }
  std::string TzdirOfNoRelease() const { return "TZDIR=" + Utf8(dir_ / "zoneinfo"); }

  // Runs hox against this machine: its localtime link and no configuration
  // file unless the arguments name one. TZ is left unset on POSIX, where it
  // would name the zone; wine needs it (above). TZDIR names the machine's
  // tree, which states no release, so that zones come from the built-in
  // database even where the system's own tree is newer.
  Outcome Run(std::vector<std::string> args, std::vector<std::string> env = {}) const {
    std::vector<std::string> all = {"-localtime", Utf8(dir_ / "localtime"), "-config-file",
                                    Utf8(dir_ / "no-config.json")};
    all.insert(all.end(), args.begin(), args.end());
#ifdef _WIN32
    env.push_back("TZ=UTC");
#else
    env.push_back(TzdirOfNoRelease());
#endif
    return e2e::Run(Invocation{.args = all, .env = env, .stdout_path = {}, .prefix = {}});
  }

 private:
  TempDir dir_;
};

// The January table with the local zone first, then the given columns, each
// a heading and its zone's offset from UTC in hours.
std::string LocalFirst(std::vector<std::pair<std::string, int>> columns) {
  columns.insert(columns.begin(), {std::string(kLocal.heading), kLocal.january_offset});
  for (auto& column : columns) column.second -= kLocal.january_offset;
  return JanuaryTable(columns);
}

const std::string kLocalNewYorkTokyo = LocalFirst({{"NEW YORK", -5}, {"TOKYO", 9}});

TEST(Run, TypicalDayPutsTheComputersZoneFirst) {
  Machine m;
  const Outcome o = m.Run({"-date", "2024-01-15", "-timezones", "America/New_York,Asia/Tokyo"});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kLocalNewYorkTokyo);
  EXPECT_TRUE(o.out.starts_with(kLocal.typical_day_top));
}

// America/Coyhaique came with tzdata 2025b, after the supported list: it is
// not listed, yet loads, as every name of the built-in release does. Aysén
// keeps -03 all year.
TEST(Run, ZoneOfTheReleaseMissingFromTheSupportedListLoads) {
  const std::string table = JanuaryTable({{"COYHAIQUE", 0}, {"UTC", 3}});
  EXPECT_TRUE(
      table.starts_with("+-----------+-------+\n"
                        "| COYHAIQUE |  UTC  |\n"
                        "+-----------+-------+\n"
                        "| 00:00     | 03:00 |\n"));
  const Machine m;
  Outcome o = m.Run(
      {"-date", "2026-12-16", "-include-local-timezone=0", "-timezones", "America/Coyhaique,UTC"});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, table);
#ifndef _WIN32
  // The computer itself set to it.
  const Machine aysen("America/Coyhaique");
  o = aysen.Run({"-date", "2026-12-16", "-timezones", "UTC"});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, table);
#endif
}

TEST(Run, ConfigurationFileGivesTheZonesAndTheOptionReplacesThem) {
  Machine m;
  const auto config =
      m.dir().Write("hox.json", R"({"timezones": ["America/New_York", "Asia/Tokyo"]})");
  Outcome o = m.Run({"-date", "2024-01-15", "-config-file", Utf8(config)});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, kLocalNewYorkTokyo);

  o = m.Run({"-date", "2024-01-15", "-config-file", Utf8(config), "-timezones", "UTC"});
  EXPECT_EQ(o.out, LocalFirst({{"UTC", 0}}));
}

TEST(Run, LocalZoneAlsoConfiguredGetsTwoColumns) {
  Machine m;
  const Outcome o = m.Run({"-date", "2024-01-15", "-timezones", std::string(kLocal.name)});
  EXPECT_EQ(o.out, LocalFirst({{std::string(kLocal.heading), kLocal.january_offset}}));
}

TEST(Run, OptionsAndTheirEffectOnTheTable) {
  const Machine m;
  struct Case {
    std::vector<std::string> args;
    std::string table;
  } cases[] = {
      {{"-include-local-timezone=false", "-timezones", "Asia/Tokyo"}, JanuaryTable({{"TOKYO", 0}})},
      {{"--include-local-timezone=0", "--timezones=Asia/Tokyo"}, JanuaryTable({{"TOKYO", 0}})},
      {{"-include-local-timezone=False", "-timezones", "a,b", "-timezones", "UTC"},
       JanuaryTable({{"UTC", 0}})},
      // false is no value of the on/off option: it ends the options, so the
      // local zone stays on and -timezones is never read.
      {{"-include-local-timezone", "false", "-timezones", "UTC"}, LocalFirst({})},
      {{
           "-include-local-timezone=f",
           "-timezones=",
       },
       JanuaryTable({{"", 0}})},
      {{"-include-local-timezone=f", "-timezones", "UTC", "one", "two"},
       JanuaryTable({{"UTC", 0}})},
      {{"-include-local-timezone=f", "-timezones", "UTC", "--", "-x"}, JanuaryTable({{"UTC", 0}})},
      {{"-include-local-timezone=f", "-timezones", "UTC", "Foo", "-x"}, JanuaryTable({{"UTC", 0}})},
      {{"-include-local-timezone=f", "-timezones", "UTC", "-", "-x"}, JanuaryTable({{"UTC", 0}})},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-date", "2024-01-15"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = m.Run(args);
    EXPECT_EQ(o.out, c.table) << testing::PrintToString(c.args);
    EXPECT_EQ(o.err, "") << testing::PrintToString(c.args);
    EXPECT_EQ(o.status, 0) << testing::PrintToString(c.args);
  }
}

TEST(Run, HelpAndMalformedCommandLines) {
  const Machine m;
  struct Case {
    std::vector<std::string> args;
    std::string message;  // before the help text
    int status;
  } cases[] = {
      {{"-h"}, "", 0},
      {{"--help=no"}, "", 0},
      {{"-date", "2024-01-01", "-h"}, "", 0},
      {{"-x"}, "flag provided but not defined: -x\n", 2},
      {{"--x=1"}, "flag provided but not defined: -x\n", 2},
      {{"-Date", "2024-01-01"}, "flag provided but not defined: -Date\n", 2},
      {{"-date"}, "flag needs an argument: -date\n", 2},
      {{"---date=2024-01-01"}, "bad flag syntax: ---date=2024-01-01\n", 2},
      {{"-include-local-timezone=maybe"},
       "invalid boolean value \"maybe\" for -include-local-timezone: parse error\n",
       2},
      {{"-include-local-timezone="},
       "invalid boolean value \"\" for -include-local-timezone: parse error\n",
       2},
  };
  for (const auto& c : cases) {
    const Outcome o =
        e2e::Run(Invocation{.args = c.args, .env = {"TZ=UTC"}, .stdout_path = {}, .prefix = {}});
    EXPECT_EQ(o.err, c.message + HelpText()) << testing::PrintToString(c.args);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.status, c.status) << testing::PrintToString(c.args);
  }
}

TEST(Run, FailuresEndWithOneLineAndStatusOne) {
  const Machine m;
  const std::string dir = Utf8(m.dir().path());
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  std::vector<Case> cases = {
      {{"-date", "-h"}, std::string(kDateError)},
      {{"-date", "2023-02-29"}, std::string(kDateError)},
      {{"-date", "2024-2-29"}, std::string(kDateError)},
      {{"-date", "2024-02-29T10"}, std::string(kDateError)},
      {{"-date", "24-02-29"}, std::string(kDateError)},
      {{"-date", " 2024-02-29"}, std::string(kDateError)},
      {{"-include-local-timezone=false"}, "no timezones to display\n"},
      {{"-timezones", " Asia/Tokyo"}, "unknown time zone  Asia/Tokyo\n"},
      {{"-timezones", "UTC,Mars/Olympus,a..b"}, "unknown time zone Mars/Olympus\n"},
      {{"-timezones", "../Europe/Berlin"}, "time: invalid location name\n"},
  };
#ifndef _WIN32
  // The system's words. On Windows the registry names the local zone, so the
  // localtime link is never examined there.
  cases.push_back({{"-config-file", dir}, "read " + dir + ": Is a directory\n"});
  cases.push_back({{"-localtime", dir + "/missing/localtime"},
                   "lstat " + dir + "/missing: No such file or directory\n"});
#endif
  for (const auto& c : cases) {
    const Outcome o = m.Run(c.args);
    EXPECT_EQ(o.err, c.err) << testing::PrintToString(c.args);
    EXPECT_EQ(o.out, "") << testing::PrintToString(c.args);
    EXPECT_EQ(o.status, 1) << testing::PrintToString(c.args);
  }
#ifdef _WIN32
  // Windows words the failure to read a directory in its own message text.
  const Outcome o = m.Run({"-config-file", dir});
  const std::string prefix = "read " + dir + ": ";
  EXPECT_TRUE(o.err.starts_with(prefix)) << o.err;
  EXPECT_GT(o.err.size(), prefix.size() + 1) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
#endif
}

// Each argument arrives as one, byte for byte: "bad flag syntax" echoes it.
// The help's default date is UTC's, as the test's own is at any hour; the
// Machine's Berlin is a day ahead late in the evening.
TEST(Run, ArgumentsReachTheProgramUnchanged) {
  const Machine m;
  for (const std::string arg : {
           "-=two words",
           "-=tab\there",
           "-=new\nline",
           "-=\"quoted\"",
           "-=back\\slash",
           "-=back\\\"quote",
           "-=two\\\\\"quote",
           "-=ends\\",
           "-=ends with blank\\\\",
           "-=Z\u00fcrich",
           "-=\U0001F550 o'clock",
       }) {
    const Outcome o =
        e2e::Run(Invocation{.args = {arg}, .env = {"TZ=UTC"}, .stdout_path = {}, .prefix = {}});
    EXPECT_EQ(o.err, "bad flag syntax: " + arg + "\n" + HelpText()) << arg;
    EXPECT_EQ(o.status, 2) << arg;
  }

  // An empty argument as the value of -timezones: one empty zone name.
  const Outcome o =
      m.Run({"-date", "2024-01-15", "-include-local-timezone=0", "-timezones", "", "x y"});
  EXPECT_EQ(o.out, JanuaryTable({{"", 0}}));
  EXPECT_EQ(o.status, 0);
}

TEST(Run, LeapDayIsADate) {
  const Machine m;
  const Outcome o =
      m.Run({"-date", "2024-02-29", "-include-local-timezone=0", "-timezones", "UTC"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, JanuaryTable({{"UTC", 0}}));
}

TEST(ListMode, PrintsEverySupportedName) {
  const Machine m;
  const Outcome o = m.Run({"-list-supported-timezones"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out.size(), 9084u);
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 597);
  EXPECT_TRUE(o.out.starts_with("Africa/Abidjan\nAfrica/Accra\n"));
  EXPECT_TRUE(o.out.ends_with("\nWET\nZulu\n"));

  // The local zone is never looked up and no zone is loaded.
  EXPECT_EQ(m.Run({"-list-supported-timezones", "-localtime", "/nonexistent", "-timezones",
                   "Mars/Olympus"})
                .out,
            o.out);
}

TEST(ListMode, ComesAfterTheConfigurationAndTheDate) {
  const Machine m;
  Outcome o = m.Run({"-list-supported-timezones", "-config-file", Utf8(m.dir().path())});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  o = m.Run({"-list-supported-timezones", "-date", "2024-13-01"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, kDateError);
  EXPECT_EQ(o.out, "");
}

#ifndef _WIN32
// Both modes that write, with standard output opened from path: each reports
// the failed write as want. POSIX only: Windows words it in its own test.
void ExpectWriteFailure(const std::string& path, bool read_only, const std::string& want) {
  for (auto args : {std::vector<std::string>{"-list-supported-timezones"},
                    std::vector<std::string>{"-include-local-timezone=0", "-timezones", "UTC"}}) {
    args.insert(args.begin(), {"-config-file", "/nonexistent"});
    const Outcome o = e2e::Run(Invocation{.args = args,
                                          .env = {"TZ=UTC"},
                                          .stdout_path = path,
                                          .prefix = {},
                                          .stdout_read_only = read_only});
    EXPECT_EQ(o.err, want) << testing::PrintToString(args);
    EXPECT_EQ(o.status, 1) << testing::PrintToString(args);
  }
}

TEST(Output, FailedWriteIsReported) {
  const TempDir dir;
  ExpectWriteFailure(Utf8(dir / "read-only"), true, "write error: Bad file descriptor\n");
}

TEST(Output, FullDiskIsReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this system";
  ExpectWriteFailure("/dev/full", false, "write error: No space left on device\n");
}

// POSIX only. The prefix that runs hox as a user id without an account, and
// a copy of hox that such a user can reach: the build tree may lie under a
// home that only its owner may enter, as /root does.
constexpr std::string_view kNoAccount = "54321";
std::vector<std::string> AsNoAccount() {
  const std::string id(kNoAccount);
  return {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
}
std::string HoxForAnyone(const TempDir& dir) {
  const fs::path copy = dir / "bin/hox";
  fs::create_directories(copy.parent_path());
  fs::copy_file(HoxBinary(), copy);
  const auto reach = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec;
  for (const fs::path& p : {dir.path(), copy.parent_path(), copy}) fs::permissions(p, reach);
  return Utf8(copy);
}

// POSIX only: a user id without an account.
TEST(Run, HomeDirectoryFailureEndsEvenHelp) {
  if (getuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as a user id without an account";
  }
  const TempDir dir;
  const Outcome o = e2e::Run(Invocation{.args = {"-h"},
                                        .env = {"TZ=UTC"},
                                        .stdout_path = {},
                                        .prefix = AsNoAccount(),
                                        .program = HoxForAnyone(dir)});
  EXPECT_EQ(o.err, "user: unknown userid " + std::string(kNoAccount) + "\n");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
}

// POSIX only: a user id without an account still has HOME, and with it the
// configuration file; no name service is asked.
TEST(Run, HomeWithoutAnAccountComesFromHome) {
  if (getuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as a user id without an account";
  }
  const Machine m;
  m.dir().Write("home/.config/hox/hox.json",
                R"({"timezones": ["America/New_York", "Asia/Tokyo"]})");
  const Outcome o = e2e::Run(
      Invocation{.args = {"-localtime", Utf8(m.dir() / "localtime"), "-date", "2024-01-15"},
                 .env = {"HOME=" + Utf8(m.dir() / "home"), m.TzdirOfNoRelease()},
                 .stdout_path = {},
                 .prefix = AsNoAccount(),
                 .program = HoxForAnyone(m.dir())});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, kLocalNewYorkTokyo);
  EXPECT_EQ(o.status, 0);
}
#endif

}  // namespace
}  // namespace hox::e2e
