#include "config/config.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/testing/temp_tree.h"

namespace hox::config {
namespace {

using List = std::vector<std::string>;
using platform::fs::testing::TempTree;

std::string WriteFile(const TempTree& tree, std::string_view name, std::string_view content) {
  const std::string path = tree.Path(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::expected<Config, std::string> Read(const std::string& path) {
  const Option options[] = {WithConfigFile(path)};
  return NewConfig(options);
}

// The error, or "" for a record.
std::string ErrorOf(const std::expected<Config, std::string>& c) { return c ? "" : c.error(); }

// Bytes this process has read through read() so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

TEST(NewConfig, WithoutOptionsTouchesNoFile) {
  const auto c = NewConfig({});
  ASSERT_TRUE(c.has_value());
  EXPECT_FALSE(c->filepath.has_value());
  EXPECT_TRUE(c->Timezones.empty());
}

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
      {R"({"timezones": ["UTC"], "timezones": ["GB", "Zulu"]})", {"GB", "Zulu"}},
      {R"({"timezones": ["UTC", null, "GB"]})", {"UTC", "", "GB"}},
      {R"({"timezones": [" UTC ", "GB", "GB"]})", {" UTC ", "GB", "GB"}},
      {"{\"timezones\": [\"UTC\"]}\n]]]} garbage {{", {"UTC"}},
      {" \n\t{\"timezones\": [\"UTC\"]}", {"UTC"}},
  };
  TempTree tree;
  for (const auto& c : cases) {
    const auto config = Read(WriteFile(tree, "hox.json", c.content));
    ASSERT_TRUE(config.has_value()) << c.content << ": " << config.error();
    EXPECT_EQ(config->Timezones, c.timezones) << c.content;
  }
}

TEST(NewConfig, FilepathComesOnlyFromTheOptions) {
  TempTree tree;
  const std::string first = WriteFile(tree, "first.json", R"({"timezones": ["UTC"]})");
  const std::string second = WriteFile(tree, "second.json", R"({"filepath": "/etc/passwd"})");
  const Option options[] = {WithConfigFile(first), WithConfigFile(second)};
  const auto c = NewConfig(options);
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->filepath, second);
  EXPECT_TRUE(c->Timezones.empty());
}

TEST(NewConfig, ReportsMalformedAndMistypedFiles) {
  struct Case {
    std::string_view content, error;
  } cases[] = {
      {"", "EOF"},
      {"  \n", "EOF"},
      {R"({"timezones": ["UTC", "GB")", "unexpected EOF"},
      {"\xEF\xBB\xBF{}", "invalid character '\xC3\xAF' looking for beginning of value"},
      {R"({"timezones": ["UTC",]})", "invalid character ']' looking for beginning of value"},
      {R"({"timezones": ["UTC", 5]})",
       "json: cannot unmarshal number into field Config.timezones of type string"},
      {R"({"timezones": "UTC"})",
       "json: cannot unmarshal string into field Config.timezones of type list of strings"},
      {R"(["UTC"])", "json: cannot unmarshal array into value of type Config"},
  };
  TempTree tree;
  for (const auto& c : cases) {
    const auto config = Read(WriteFile(tree, "hox.json", c.content));
    EXPECT_EQ(ErrorOf(config), c.error) << c.content;
  }
}

TEST(NewConfig, ReportsOpenAndReadFailuresWithThePath) {
  TempTree tree;
  const std::string missing = tree.Path("missing.json");
  EXPECT_EQ(ErrorOf(Read(missing)), "open " + missing + ": No such file or directory");
  EXPECT_EQ(ErrorOf(Read(tree.Root())), "read " + tree.Root() + ": Is a directory");
}

TEST(NewConfig, ReportsAFileItMayNotRead) {
  TempTree tree;
  const std::string path = WriteFile(tree, "hox.json", "{}");
  ASSERT_EQ(chmod(tree.Root().c_str(), 0755), 0);  // only the file itself is closed to others
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  if (getuid() != 0) {
    EXPECT_EQ(ErrorOf(Read(path)), "open " + path + ": Permission denied");
    return;
  }
  // Root reads anything: drop to an unprivileged user in a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(ErrorOf(Read(path)) == "open " + path + ": Permission denied" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not drop privileges, 1: wrong message";
}

TEST(NewConfig, StopsAtTheFirstValueOfAnEndlessStream) {
  EXPECT_EQ(ErrorOf(Read("/dev/zero")),
            R"(invalid character '\x00' looking for beginning of value)");
}

TEST(NewConfig, ReadsNoMoreOfABigFileThanItsFirstValue) {
  TempTree tree;
  const std::string path = WriteFile(tree, "hox.json", R"({"timezones": ["UTC"]})");
  ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);  // a gigabyte of zero bytes after the object
  const long long before = BytesRead();
  const auto c = Read(path);
  const long long read = BytesRead() - before;
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->Timezones, List{"UTC"});
  EXPECT_LE(read, 64 * 1024);
}

}  // namespace
}  // namespace hox::config
