// The built program on Windows (under wine in CI): the registry names the
// local zone, the profile directory holds the configuration, arguments and
// paths beyond ASCII survive, and no line ends in a carriage return.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "tests/expected_output.h"
#include "tests/run_hox.h"

namespace hox::e2e {
namespace {

namespace fs = std::filesystem;

Outcome RunHox(std::vector<std::string> args, std::vector<std::string> env = {"TZ=UTC"}) {
  return e2e::Run(
      Invocation{.args = std::move(args), .env = std::move(env), .stdout_path = {}, .prefix = {}});
}

// Every line ends in a lone line feed, whatever the stream is connected to.
TEST(Windows, NoCarriageReturnInAnyOutput) {
  const TempDir dir;
  const std::string file = Utf8(dir / "table.txt");
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"-date", "2024-01-15", "-timezones", "America/New_York,Asia/Kolkata"}, 0},
      {{"-list-supported-timezones"}, 0},
      {{"-h"}, 0},
      {{"-x"}, 2},
      {{"-date", "2024-13-01"}, 1},
  };
  for (const auto& c : cases) {
    const Outcome o = RunHox(c.args);
    EXPECT_EQ(o.status, c.status) << testing::PrintToString(c.args);
    EXPECT_FALSE(o.out.empty() && o.err.empty()) << testing::PrintToString(c.args);
    for (const std::string* text : {&o.out, &o.err}) {
      EXPECT_EQ(text->find('\r'), std::string::npos) << testing::PrintToString(c.args);
      EXPECT_TRUE(text->empty() || text->ends_with('\n')) << testing::PrintToString(c.args);
    }
  }

  // A file takes the same bytes as a pipe.
  const std::vector<std::string> args = {"-date", "2024-01-15", "-include-local-timezone=0",
                                         "-timezones", "UTC,Asia/Tokyo"};
  const Outcome piped = RunHox(args);
  const Outcome filed =
      e2e::Run(Invocation{.args = args, .env = {"TZ=UTC"}, .stdout_path = file, .prefix = {}});
  EXPECT_EQ(filed.status, 0);
  EXPECT_EQ(ReadBytes(dir / "table.txt"), JanuaryTable({{"UTC", 0}, {"TOKYO", 9}}));
  EXPECT_EQ(piped.out, ReadBytes(dir / "table.txt"));
}

// The system's own text for "access denied", as FormatMessage gives it,
// without the closing period and line break.
std::string AccessDenied() {
  wchar_t buf[256];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           ERROR_ACCESS_DENIED, 0, buf, 256, nullptr);
  while (n > 0 && (buf[n - 1] == L'\r' || buf[n - 1] == L'\n' || buf[n - 1] == L'.')) --n;
  return Utf8(fs::path(std::wstring(buf, n)));
}

// A write that fails is reported in the system's words; a reader that has
// gone is nobody to tell, as with a closed pipe on Linux.
TEST(Windows, FailedWriteIsReportedAndAClosedPipeIsNot) {
  const TempDir dir;
  for (const auto& args :
       {std::vector<std::string>{"-list-supported-timezones"},
        std::vector<std::string>{"-date", "2024-01-15", "-include-local-timezone=0", "-timezones",
                                 "UTC"}}) {
    const Outcome closed = e2e::Run(Invocation{
        .args = args, .env = {"TZ=UTC"}, .stdout_path = {}, .prefix = {}, .stdout_unread = true});
    EXPECT_EQ(closed.err, "");
    EXPECT_EQ(closed.status, 1) << testing::PrintToString(args);

    const Outcome denied = e2e::Run(Invocation{.args = args,
                                               .env = {"TZ=UTC"},
                                               .stdout_path = Utf8(dir / "read-only"),
                                               .prefix = {},
                                               .stdout_read_only = true});
    EXPECT_EQ(denied.err, "write error: " + AccessDenied() + "\n");
    EXPECT_EQ(denied.status, 1) << testing::PrintToString(args);
  }
}

// The default of -config-file is the profile directory as the account
// records give it, quoted, so each backslash shows doubled.
TEST(Windows, HelpShowsTheProfileDirectoryWithBackslashesDoubled) {
  std::string profile = Utf8(HomeDirectory());
  ASSERT_NE(profile.find('\\'), std::string::npos) << profile;
  std::string doubled;
  for (const char c : profile) doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);

  const Outcome o = RunHox({"-h"});
  EXPECT_NE(
      o.err.find("    \tConfig file path (default \"" + doubled + "/.config/hox/hox.json\")\n"),
      std::string::npos)
      << o.err;
  EXPECT_EQ(o.err, HelpText());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 0);
}

// A configuration file at <profile>/.config/hox/hox.json for the life of the
// object; a file that was there before is put back afterwards.
class ProfileConfig {
 public:
  explicit ProfileConfig(std::string_view content)
      : path_(HomeDirectory() / ".config" / "hox" / "hox.json") {
    if (fs::exists(path_)) saved_ = ReadBytes(path_);
    fs::create_directories(path_.parent_path());
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~ProfileConfig() {
    std::error_code ec;
    if (saved_) {
      std::ofstream(path_, std::ios::binary) << *saved_;
    } else {
      fs::remove(path_, ec);
    }
  }
  ProfileConfig(const ProfileConfig&) = delete;
  ProfileConfig& operator=(const ProfileConfig&) = delete;

 private:
  fs::path path_;
  std::optional<std::string> saved_;
};

TEST(Windows, DefaultConfigurationComesFromTheProfileNotTheEnvironment) {
  const ProfileConfig config(R"({"timezones": ["Asia/Tokyo"]})");
  // Both variables name a directory whose configuration would say otherwise.
  const TempDir decoy;
  decoy.Write(".config/hox/hox.json", R"({"timezones": ["UTC"]})");
  const std::string elsewhere = Utf8(decoy.path());

  const std::vector<std::string> args = {"-date", "2024-01-15", "-include-local-timezone=0"};
  for (const auto& env :
       {std::vector<std::string>{"TZ=UTC"},
        std::vector<std::string>{"TZ=UTC", "USERPROFILE=" + elsewhere, "HOME=" + elsewhere}}) {
    const Outcome o = RunHox(args, env);
    EXPECT_EQ(o.out, JanuaryTable({{"TOKYO", 0}})) << testing::PrintToString(env);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
  }
}

TEST(Windows, NonAsciiPathsAndZoneNames) {
  const TempDir dir;
  // A letter with an accent, CJK, and a character beyond U+FFFF (a UTF-16
  // surrogate pair), in file and folder names.
  for (const std::string name :
       {"z\u00fcrich.json", "\u6771\u4eac/\u8a2d\u5b9a.json", "\U0001F550/hox.json"}) {
    const fs::path config = dir.Write(name, R"({"timezones":["Europe/Zurich"]})");
    const Outcome o =
        RunHox({"-date", "2024-01-15", "-include-local-timezone=0", "-config-file", Utf8(config)});
    EXPECT_EQ(o.out, JanuaryTable({{"ZURICH", 0}})) << name;
    EXPECT_EQ(o.err, "") << name;
    EXPECT_EQ(o.status, 0) << name;
  }

  // The name comes back in the message as the same UTF-8 bytes, whether from
  // the command line or from the configuration file.
  const std::string zurich = "Europe/Z\xC3\xBCrich";
  const fs::path config = dir.Write("bad.json", R"({"timezones":[")" + zurich + R"("]})");
  for (const auto& args : {std::vector<std::string>{"-timezones", zurich},
                           std::vector<std::string>{"-config-file", Utf8(config)}}) {
    std::vector<std::string> all = {"-date", "2024-01-15", "-include-local-timezone=0"};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome o = RunHox(all);
    EXPECT_EQ(o.err, "unknown time zone " + zurich + "\n") << testing::PrintToString(args);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.status, 1);
  }
}

// What wine derives from the host's TZ, and what hox makes of it. ctest runs
// the registry tests once per host zone, each time with the test process's
// TZ set, since wine writes the registry's zone from the host environment of
// every process it starts (the parent's, not the environment block given to
// the child).
struct HostZone {
  std::string_view tz;
  std::wstring_view windows_name;
  std::string_view top;       // borders, headings and the first row
  std::string_view last_row;  // 23:00 in the local zone
};
constexpr HostZone kHostZones[] = {
    {"UTC", L"Greenwich Standard Time",
     "+-----------+-------+\n| REYKJAVIK |  UTC  |\n+-----------+-------+\n"
     "| 00:00     | 00:00 |\n",
     "| 23:00     | 23:00 |\n"},
    {"Asia/Kolkata", L"India Standard Time",
     "+----------+-------+\n| CALCUTTA |  UTC  |\n+----------+-------+\n"
     "| 00:00    | 18:30 |\n",
     "| 23:00    | 17:30 |\n"},
    {"Asia/Tokyo", L"Tokyo Standard Time",
     "+-------+-------+\n| TOKYO |  UTC  |\n+-------+-------+\n"
     "| 00:00 | 15:00 |\n",
     "| 23:00 | 14:00 |\n"},
    {"America/New_York", L"Eastern Standard Time",
     "+----------+-------+\n| NEW YORK |  UTC  |\n+----------+-------+\n"
     "| 00:00    | 05:00 |\n",
     "| 23:00    | 04:00 |\n"},
    {"Asia/Kathmandu", L"Nepal Standard Time",
     "+----------+-------+\n| KATMANDU |  UTC  |\n+----------+-------+\n"
     "| 00:00    | 18:15 |\n",
     "| 23:00    | 17:15 |\n"},
};

std::wstring RegistryZoneName() {
  wchar_t name[128] = {};
  DWORD size = sizeof name - sizeof name[0];
  const LSTATUS rc =
      RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation",
                   L"TimeZoneKeyName", RRF_RT_REG_SZ, nullptr, name, &size);
  return rc == ERROR_SUCCESS ? name : L"(unreadable)";
}

std::string HostTz() {
  const char* tz = std::getenv("TZ");
  return tz == nullptr ? "" : tz;
}

TEST(Registry, HostZoneIsTheFirstColumn) {
  const std::string tz = HostTz();
  const auto zone = std::find_if(std::begin(kHostZones), std::end(kHostZones),
                                 [&](const HostZone& z) { return z.tz == tz; });
  ASSERT_NE(zone, std::end(kHostZones)) << "no expectation for TZ=" << tz;
  ASSERT_EQ(RegistryZoneName(), zone->windows_name) << "wine's name for TZ=" << tz;

  const TempDir dir;
  const std::string missing = Utf8(dir / "missing" / "localtime");
  const std::vector<std::string> args = {"-date", "2024-01-15", "-timezones",
                                         "UTC",   "-localtime", missing};
  // The registry decides, and the localtime path is never examined. TZ in
  // the child's own environment does not decide either, nor does an empty
  // environment (no SystemRoot, no PATH) stop the run.
  const std::string own = "TZ=" + tz;
  for (const auto& env :
       {std::vector<std::string>{own}, std::vector<std::string>{"TZ=Australia/Sydney"},
        std::vector<std::string>{}}) {
    const Outcome o = RunHox(args, env);
    EXPECT_TRUE(o.out.starts_with(zone->top)) << testing::PrintToString(env) << "\n" << o.out;
    EXPECT_TRUE(o.out.ends_with(std::string(zone->last_row) +
                                std::string(zone->top.substr(0, zone->top.find('\n') + 1))))
        << testing::PrintToString(env) << "\n"
        << o.out;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 28);
    EXPECT_EQ(o.err, "") << testing::PrintToString(env);
    EXPECT_EQ(o.status, 0) << testing::PrintToString(env);
  }
}

// A host zone at an offset that no Windows zone has leaves the registry's name
// empty, and the localtime file decides.
TEST(Registry, UnknownNameLeavesTheZoneToTheLocaltimeFile) {
  const std::string tz = HostTz();
  ASSERT_EQ(RegistryZoneName(), L"") << "wine has a Windows name for TZ=" << tz;

  const TempDir dir;
  dir.Write("zoneinfo/UCT", "");
  const std::string utc = Utf8(dir.Write("zoneinfo/UTC", ""));
  // A Windows path: its final component names the zone, whether or not the
  // walk up to UCT counts backslashes as separators.
  Outcome o =
      RunHox({"-date", "2024-01-15", "-timezones", "Asia/Tokyo", "-localtime", utc}, {"TZ=" + tz});
  EXPECT_EQ(o.out, JanuaryTable({{"UTC", 0}, {"TOKYO", 9}}));
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);

  // A missing folder ends the run with one line that names it.
  const std::string missing = Utf8(dir / "missing");
  o = RunHox({"-date", "2024-01-15", "-localtime", Utf8(dir / "missing" / "localtime")},
             {"TZ=" + tz});
  EXPECT_NE(o.err.find(" " + missing + ": "), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace hox::e2e
