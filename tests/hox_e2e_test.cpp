// The built program, run as a user runs it: real files, links, archives and
// environment variables in a temporary directory; every byte checked.
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/run_hox.h"

namespace hox::e2e {
namespace {

namespace fs = std::filesystem;

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
  return date;
}

std::string TwoDigits(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string DefaultConfigPath() {
  const passwd* pw = getpwuid(getuid());
  return fs::path(pw->pw_dir) / ".config/hox/hox.json";
}

std::string HelpText() {
  return "Usage of hox:\n"
         "  -config-file string\n"
         "    \tConfig file path (default \"" +
         DefaultConfigPath() +
         "\")\n"
         "  -date string\n"
         "    \tThe date to display (default \"" +
         Today() +
         "\")\n"
         "  -include-local-timezone\n"
         "    \tInclude the local timezone (default true)\n"
         "  -list-supported-timezones\n"
         "    \tList supported timezones\n"
         "  -localtime string\n"
         "    \tFilepath to localtime (default \"/etc/localtime\")\n"
         "  -timezones value\n"
         "    \tA comma separated list of timezones\n";
}

constexpr std::string_view kDateError =
    "failed to correctly parse date param, want YYYY-MM-DD format\n";

// A zoneinfo tree whose root holds UCT, and a localtime link into it, standing
// in for the computer's own zone setting.
class Machine {
 public:
  explicit Machine(std::string_view local_zone = "Europe/Berlin") {
    dir_.Write("zoneinfo/UCT", "");
    dir_.Write("zoneinfo/" + std::string(local_zone), "");
    fs::create_symlink(dir_ / "zoneinfo" / local_zone, dir_ / "localtime");
  }
  const TempDir& dir() const { return dir_; }

  // Runs hox against this machine: its localtime link, no configuration file
  // unless the arguments name one, and UTC as the clock's zone.
  Outcome Run(std::vector<std::string> args, std::vector<std::string> env = {}) const {
    std::vector<std::string> all = {"-localtime", (dir_ / "localtime").string(), "-config-file",
                                    (dir_ / "no-config.json").string()};
    all.insert(all.end(), args.begin(), args.end());
    env.push_back("TZ=UTC");
    return e2e::Run(Invocation{.args = all, .env = env, .stdout_path = {}, .prefix = {}});
  }

 private:
  TempDir dir_;
};

// The table of one January day for columns at fixed offsets from the base zone.
std::string JanuaryTable(const std::vector<std::pair<std::string, int>>& columns) {
  std::string border = "+", heading = "|";
  std::vector<std::size_t> widths;
  for (const auto& [name, offset] : columns) {
    widths.push_back(std::max<std::size_t>(name.size(), 5));
    border.append(widths.back() + 2, '-').append("+");
    const std::size_t spare = widths.back() - name.size();
    heading.append(1 + spare / 2, ' ').append(name).append(spare - spare / 2 + 1, ' ').append("|");
  }
  std::string out = border + "\n" + heading + "\n" + border + "\n";
  for (int h = 0; h < 24; ++h) {
    out += "|";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      out.append(" ").append(TwoDigits((h + columns[c].second + 24) % 24)).append(":00");
      out.append(widths[c] - 5 + 1, ' ').append("|");
    }
    out += "\n";
  }
  return out + border + "\n";
}

const std::string kBerlinNewYorkTokyo =
    JanuaryTable({{"BERLIN", 0}, {"NEW YORK", -6}, {"TOKYO", 8}});

TEST(Run, TypicalDayPutsTheComputersZoneFirst) {
  Machine m;
  const Outcome o = m.Run({"-date", "2024-01-15", "-timezones", "America/New_York,Asia/Tokyo"});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kBerlinNewYorkTokyo);
  EXPECT_TRUE(
      o.out.starts_with("+--------+----------+-------+\n"
                        "| BERLIN | NEW YORK | TOKYO |\n"
                        "+--------+----------+-------+\n"
                        "| 00:00  | 18:00    | 08:00 |\n"));
}

TEST(Run, ConfigurationFileGivesTheZonesAndTheOptionReplacesThem) {
  Machine m;
  const auto config =
      m.dir().Write("hox.json", R"({"timezones": ["America/New_York", "Asia/Tokyo"]})");
  Outcome o = m.Run({"-date", "2024-01-15", "-config-file", config.string()});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, kBerlinNewYorkTokyo);

  o = m.Run({"-date", "2024-01-15", "-config-file", config.string(), "-timezones", "UTC"});
  EXPECT_EQ(o.out, JanuaryTable({{"BERLIN", 0}, {"UTC", -1}}));
}

TEST(Run, LocalZoneAlsoConfiguredGetsTwoColumns) {
  Machine m;
  const Outcome o = m.Run({"-date", "2024-01-15", "-timezones", "Europe/Berlin"});
  EXPECT_EQ(o.out, JanuaryTable({{"BERLIN", 0}, {"BERLIN", 0}}));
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
      {{"-include-local-timezone", "false", "-timezones", "UTC"}, JanuaryTable({{"BERLIN", 0}})},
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
  const auto dir = m.dir().path().string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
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
      {{"-config-file", dir}, "read " + dir + ": Is a directory\n"},
      {{"-localtime", dir + "/missing/localtime"},
       "lstat " + dir + "/missing: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = m.Run(c.args);
    EXPECT_EQ(o.err, c.err) << testing::PrintToString(c.args);
    EXPECT_EQ(o.out, "") << testing::PrintToString(c.args);
    EXPECT_EQ(o.status, 1) << testing::PrintToString(c.args);
  }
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
  Outcome o = m.Run({"-list-supported-timezones", "-config-file", m.dir().path().string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  o = m.Run({"-list-supported-timezones", "-date", "2024-13-01"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, kDateError);
  EXPECT_EQ(o.out, "");
}

TEST(Output, FailedWriteIsReported) {
  const Machine m;
  for (auto args : {std::vector<std::string>{"-list-supported-timezones"},
                    std::vector<std::string>{"-include-local-timezone=0", "-timezones", "UTC"}}) {
    args.insert(args.begin(), {"-config-file", "/nonexistent"});
    const Outcome o = e2e::Run(
        Invocation{.args = args, .env = {"TZ=UTC"}, .stdout_path = "/dev/full", .prefix = {}});
    EXPECT_EQ(o.err, "write error: No space left on device\n");
    EXPECT_EQ(o.status, 1);
  }
}

TEST(Run, HomeDirectoryFailureEndsEvenHelp) {
  if (getuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as a user id without an account";
  }
  const Outcome o = e2e::Run(Invocation{
      .args = {"-h"},
      .env = {"TZ=UTC"},
      .stdout_path = {},
      .prefix = {"/usr/bin/setpriv", "--reuid=54321", "--regid=54321", "--clear-groups", "--"}});
  EXPECT_EQ(o.err, "user: unknown userid 54321\n");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace hox::e2e
