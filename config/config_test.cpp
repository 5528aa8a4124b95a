/*
 * Drives NewConfig through files in temporary trees: WriteFile lays down the bytes, Read runs
 * NewConfig on the path, and ErrorOf turns the result into text to compare. The tables settle
 * which JSON is accepted, how values from the file and from options combine, and how failures are
 * worded. Tests outside Windows add a file without read permission, tried from a child process
 * when the run is root, and two inputs that must not be read whole.
 */
#include "config/config.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/system_error.h"
#else
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/fs/testing/temp_tree.h"

namespace hox::config {
namespace {

using List = std::vector<std::string>;
using platform::fs::testing::FsPath;
using platform::fs::testing::TempTree;

// Binary mode keeps line feeds and invalid UTF-8 exactly as the case spells them. The stream is a
// temporary, so the file is flushed and closed before the path is returned.
std::string WriteFile(const TempTree& tree, std::string_view name, std::string_view content) {
  const std::string path = tree.Path(name);
  std::ofstream(FsPath(path), std::ios::binary) << content;
  return path;
}

std::expected<Config, std::string> Read(const std::string& path) {
  const Option options[] = {WithConfigFile(path)};
  return NewConfig(options);
}

// The error, or "" for a record.
std::string ErrorOf(const std::expected<Config, std::string>& c) { return c ? "" : c.error(); }

#ifndef _WIN32
// Bytes this process has read through read() so far, where Linux's
// /proc/self/io counts them.
std::optional<long long> BytesRead() {
  // The file holds pairs such as "rchar: 1234". Where it cannot be opened, the first extraction
  // fails and the result is nullopt.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}
#endif

TEST(NewConfig, WithoutOptionsTouchesNoFile) {
  const auto c = NewConfig({});
  ASSERT_TRUE(c.has_value());
  EXPECT_FALSE(c->filepath.has_value());
  EXPECT_TRUE(c->Timezones.empty());
}

// A repeated key replaces the list rather than adding to it: ["UTC"] followed by ["GB", "Zulu"]
// gives just the latter two. A null inside the list becomes an empty string, while a null for the
// whole list empties it.
TEST(NewConfig, ReadsTheZoneListFromTheFile) {
  struct Case {
    std::string_view content;
    List timezones;
  } cases[] = {
      {"{}", {}},
      {R"({"timezones": []})", {}},
      {R"({"timezones": null})", {}},
      {"null", {}},
      {R"({"timezones": ["America/New_York", "Asia/Tokyo"]})", {"America/New_York", "Asia/Tokyo"}},
      {R"({"TimeZones": ["UTC"]})", {"UTC"}},
      {R"({"TIMEZONES": ["UTC"]})", {"UTC"}},
      {"{\"TIMEZONE\xC5\xBF\": [\"UTC\"]}", {"UTC"}},  // a long s for the S
      {R"({"timezone\u017f": ["UTC"]})", {"UTC"}},
      {R"({"timezones ": ["UTC"], "t\u0130mezones": ["GB"]})", {}},  // no near matches
      {R"({"timezones": ["UTC"], "timezones": ["GB", "Zulu"]})", {"GB", "Zulu"}},
      {R"({"timezones": ["UTC"], "TimeZones": null})", {}},
      {R"({"timezones": ["UTC"], "Timezones": []})", {}},
      {R"({"timezones": ["UTC", null, "GB"]})", {"UTC", "", "GB"}},
      {R"({"timezones": [" UTC ", "GB", "GB"]})", {" UTC ", "GB", "GB"}},
      {"{\"timezones\": [\"UTC\"]}\n]]]} garbage {{", {"UTC"}},
      {" \n\t{\"timezones\": [\"UTC\"]}", {"UTC"}},
      {R"({"timezones": ["UTC"]}{"timezones": 1} [[[ )", {"UTC"}},
      {R"({"timezones": ["\u00c9t\u00e9", "a\"b\\c\/d", "\ud83c\udf0d"]})",
       {"\xC3\x89t\xC3\xA9", "a\"b\\c/d", "\xF0\x9F\x8C\x8D"}},
      {R"({"timezones": ["\ud800\udc00", "\udbff\udfff"]})",  // the first and last beyond 16 bits
       {"\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}},
      {"{\"timezones\": [\"Europe/Z\xFCrich\", \"\\udc00\"]}",  // not UTF-8, a lone surrogate
       {"Europe/Z\xEF\xBF\xBDrich", "\xEF\xBF\xBD"}},
  };
  TempTree tree;
  for (const auto& c : cases) {
    // Each case overwrites the same file, because opening the stream for output truncates it.
    const auto config = Read(WriteFile(tree, "hox.json", c.content));
    // The streamed part is evaluated only on failure, so error() is not called on a result that
    // holds a record.
    ASSERT_TRUE(config.has_value()) << c.content << ": " << config.error();
    EXPECT_EQ(config->Timezones, c.timezones) << c.content;
  }
}

TEST(NewConfig, FilepathComesOnlyFromTheOptions) {
  TempTree tree;
  const std::string first = WriteFile(tree, "first.json", R"({"timezones": ["UTC"]})");
  const std::string second = WriteFile(tree, "second.json", R"({"filepath": "/etc/passwd"})");
  // Options run in order before any file is opened, so the second path overwrites the first and
  // "UTC" from first.json must not appear.
  const Option options[] = {WithConfigFile(first), WithConfigFile(second)};
  const auto c = NewConfig(options);
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->filepath, second);
  EXPECT_TRUE(c->Timezones.empty());
}

TEST(NewConfig, FileValuesReplaceWhatOptionsSet) {
  struct Case {
    std::string_view content;
    List timezones;
  } cases[] = {
      {"{}", {"preset"}},  // a key the file lacks leaves the option's value
      {R"({"other": ["UTC"]})", {"preset"}},
      {R"({"timezones": ["UTC"]})", {"UTC"}},
      {R"({"timezones": null})", {}},
      {"null", {}},  // a file of just null configures nothing
  };
  TempTree tree;
  for (const auto& c : cases) {
    const std::string path = WriteFile(tree, "hox.json", c.content);
    // The preset is in the record before decoding starts, which shows whether the file left it
    // alone, replaced it or cleared it.
    const Option options[] = {[](Config& r) { r.Timezones = {"preset"}; }, WithConfigFile(path)};
    const auto config = NewConfig(options);
    ASSERT_TRUE(config.has_value()) << c.content << ": " << config.error();
    EXPECT_EQ(config->Timezones, c.timezones) << c.content;
    EXPECT_EQ(config->filepath, path) << c.content;
  }
}

// A syntax error wins over an earlier type mismatch, as in the row where 5 is followed by "x": [}.
// Where two values are mistyped, the first is reported. Input that ends before a value starts
// gives "EOF", and input that ends inside one gives "unexpected EOF".
TEST(NewConfig, ReportsMalformedAndMistypedFiles) {
  struct Case {
    std::string_view content, error;
  } cases[] = {
      {"", "EOF"},
      {"  \n", "EOF"},
      {R"({"timezones": ["UTC", "GB")", "unexpected EOF"},
      {R"({"timezones": ["UTC", "G)", "unexpected EOF"},
      {R"({"timezones": [)", "unexpected EOF"},
      {"\"timezones\"", "json: cannot unmarshal string into Config of type object"},
      {"{'timezones': []}", R"(invalid character '\'' looking for beginning of object key string)"},
      {"// hox\n{}", "invalid character '/' looking for beginning of value"},
      {R"({"timezones": [],})", "invalid character '}' looking for beginning of object key string"},
      {"{\"timezones\": [\"UTC\x01\"]}", R"(invalid character '\x01' in string literal)"},
      {R"({"timezones": 5, "x": [})", "invalid character '}' looking for beginning of value"},
      {"\xEF\xBB\xBF{}", "invalid character '\xC3\xAF' looking for beginning of value"},
      {R"({"timezones": ["UTC",]})", "invalid character ']' looking for beginning of value"},
      {R"({"timezones": ["UTC", 5]})",
       "json: cannot unmarshal number into Config.timezones element of type string"},
      {R"({"timezones": "UTC"})",
       "json: cannot unmarshal string into Config.timezones of type list of strings"},
      {R"({"timezones": {"UTC": 1}})",
       "json: cannot unmarshal object into Config.timezones of type list of strings"},
      {R"({"timezones": [true], "timezones": 5})",
       "json: cannot unmarshal bool into Config.timezones element of type string"},
      {R"(["UTC"])", "json: cannot unmarshal array into Config of type object"},
  };
  TempTree tree;
  for (const auto& c : cases) {
    const auto config = Read(WriteFile(tree, "hox.json", c.content));
    // A file accepted by mistake yields "" here and fails the comparison, since no row expects an
    // empty error.
    EXPECT_EQ(ErrorOf(config), c.error) << c.content;
  }
}

TEST(NewConfig, ReadsAFileWithANonAsciiName) {
  TempTree tree;
  const std::string path =
      WriteFile(tree, "z\xC3\xBCrich.json", R"({"timezones": ["Europe/Zurich"]})");
  const auto c = Read(path);
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->Timezones, List{"Europe/Zurich"});
}

TEST(NewConfig, ReportsOpenAndReadFailuresWithThePath) {
#ifdef _WIN32
  const std::string no_such_file = platform::win::SystemMessage(ERROR_FILE_NOT_FOUND);
  const std::string is_a_directory = platform::win::SystemMessage(ERROR_INVALID_FUNCTION);
#else
  const std::string no_such_file = "No such file or directory";
  const std::string is_a_directory = "Is a directory";
#endif
  TempTree tree;
  const std::string missing = tree.Path("missing.json");
  EXPECT_EQ(ErrorOf(Read(missing)), "open " + missing + ": " + no_such_file);
  // A directory is expected to open and then fail at the first read, hence "read" and not "open"
  // in the message.
  EXPECT_EQ(ErrorOf(Read(tree.Root())), "read " + tree.Root() + ": " + is_a_directory);
}

#ifndef _WIN32
// A user id that no account has.
uid_t UnusedUid() {
  // The starting number is arbitrary; the loop steps upward until the lookup finds no account.
  uid_t uid = 54321;
  while (getpwuid(uid) != nullptr) ++uid;
  return uid;
}

TEST(NewConfig, ReportsAFileItMayNotRead) {
  TempTree tree;
  const std::string path = WriteFile(tree, "hox.json", "{}");
  // A directory that others cannot search would produce the same message, and the test would then
  // prove nothing about the file's own mode.
  ASSERT_EQ(chmod(tree.Root().c_str(), 0755), 0);  // only the file itself is closed to others
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const std::string want = "open " + path + ": Permission denied";
  // Mode 0 stops even the file's owner, so an ordinary user can check this directly.
  if (getuid() != 0) {
    EXPECT_EQ(ErrorOf(Read(path)), want);
    return;
  }
  // Root reads anything: a child drops to an unused user and sends back what it got.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const uid_t uid = UnusedUid();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Status 2 is kept for this failure so that the parent can skip instead of fail.
    if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(2);
    const std::string got = ErrorOf(Read(path));
    const bool sent =
        write(pipe_fds[1], got.data(), got.size()) == static_cast<ssize_t>(got.size());
    // _exit leaves at once, without running the destructors of objects copied by the fork, such as
    // tree, or going on with the remaining tests.
    _exit(sent ? 0 : 1);
  }
  // While the parent holds a write end, its read loop would never see the end of the pipe.
  close(pipe_fds[1]);
  std::string got;
  char buf[256];
  // The pipe is drained before the wait, so a child blocked on a full pipe cannot leave both
  // processes waiting. read returns 0 once the child has exited.
  for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
  close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(got, want);
}

// The first zero byte cannot begin a JSON value, so decoding must stop there. Reading to the end
// of the stream first would never return.
TEST(NewConfig, StopsAtTheFirstValueOfAnEndlessStream) {
  EXPECT_EQ(ErrorOf(Read("/dev/zero")),
            R"(invalid character '\x00' looking for beginning of value)");
}

TEST(NewConfig, ReadsNoMoreOfABigFileThanItsFirstValue) {
  TempTree tree;
  const std::string path = WriteFile(tree, "hox.json", R"({"timezones": ["UTC"]})");
  ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);  // a gigabyte of zero bytes after the object
  const std::optional<long long> before = BytesRead();
  if (!before) GTEST_SKIP() << "no /proc/self/io on this system to count the bytes read";
  const auto c = Read(path);
  const std::optional<long long> after = BytesRead();
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->Timezones, List{"UTC"});
  ASSERT_TRUE(after);
  // The difference also counts reading /proc/self/io itself. The limit of 65536 bytes leaves room
  // for that and for buffering, yet is far below the 1073741824 bytes of the file.
  EXPECT_LE(*after - *before, 64 * 1024);
}

#endif

}  // namespace
}  // namespace hox::config
