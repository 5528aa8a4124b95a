/*
 * Exercises the account-file parser on text in memory, then the file reader on real files in a
 * temporary tree. One shared sample mixes good entries with lines to pass over, and the later
 * tests isolate single rules on short inputs.
 */
#include "platform/user/passwd.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/testing/temp_tree.h"

namespace platform::user {
namespace {

// Uid 0 appears first in two commented-out lines whose homes must not be returned. Uid 1000 is
// tried by a short line, by an id with a letter o in it, then by alice and twin, of which alice
// comes first.
constexpr std::string_view kPasswd =
    "#root:x:0:0::/old-root:/bin/sh\n"
    "  # root:x:0:0::/older-root:/bin/sh\n"
    " \t\r\n"
    "root:x:0:0:root:/root:/bin/bash\n"
    "# a comment line is no entry\n"
    "\t indented:x:1005:1005::/home/indented:/bin/sh\n"
    "\n"
    "broken:x:1000\n"
    "bad-uid:x:10o0:1000::/home/bad:/bin/sh\n"
    "alice:x:1000:1000:Alice,,,:/home/alice:/bin/bash\n"
    "twin:x:1000:1000::/home/twin:/bin/sh\n"
    "noshell:x:1001:1001::/home/noshell:\n"
    "colons:x:1002:1002::/home/colons:/bin/a:b\n"
    "nohome:x:1003:1003:::/bin/sh\n"
    "big:x:4294967294:4294967294::/home/big:/bin/sh\n"
    "last:x:1004:1004::/home/last:/bin/sh";  // no final line feed

TEST(HomeFromPasswd, FindsTheFirstWellFormedEntryWithTheId) {
  // An entry with an empty home field gives an empty string, while an id without an entry gives
  // nullopt.
  const struct {
    unsigned long uid;
    std::optional<std::string> home;
  } cases[] = {
      {0, "/root"},
      {1000, "/home/alice"},
      {1001, "/home/noshell"},
      {1002, "/home/colons"},
      {1003, ""},
      {4294967294, "/home/big"},
      {1004, "/home/last"},
      {54321, std::nullopt},
      {1005, "/home/indented"},
  };
  for (const auto& c : cases) EXPECT_EQ(HomeFromPasswd(kPasswd, c.uid), c.home) << c.uid;
}

TEST(HomeFromPasswd, PassesOverLinesThatCannotBeRead) {
  // In turn: too few fields, an empty uid, and a gid that is not a number.
  EXPECT_EQ(HomeFromPasswd("x:x:7\nx:x::7::/h:/s\nx:x:7:y::/h:/s\n", 7), std::nullopt);
  EXPECT_EQ(HomeFromPasswd(":x:7:7::/nameless:/s\n", 7), std::nullopt);
  // Eleven digits are over the parser's limit of ten, so the entry is refused even where unsigned
  // long could hold the value.
  EXPECT_EQ(
      HomeFromPasswd("x:x:99999999999:7::/h:/s\n", static_cast<unsigned long>(99999999999ULL)),
      std::nullopt);
  // Where unsigned long has 32 bits, 2^32 + 1 must not wrap around to 1.
  EXPECT_EQ(HomeFromPasswd("x:x:4294967297:7::/h:/s\n", 1), std::nullopt);
  EXPECT_EQ(HomeFromPasswd("", 0), std::nullopt);
}

TEST(HomeFromPasswd, LeavesCompatEntriesToTheCLibrary) {
  EXPECT_EQ(HomeFromPasswd("+alice::::::\nalice:x:1000:1000::/home/alice:/bin/sh\n", 1000),
            std::nullopt);
  EXPECT_EQ(HomeFromPasswd("-bob\nalice:x:1000:1000::/home/alice:/bin/sh\n", 1000), std::nullopt);
  // The scan returns at alice's line and never reaches the "+" line.
  EXPECT_EQ(HomeFromPasswd("alice:x:1000:1000::/home/alice:/bin/sh\n+::::::\n", 1000),
            "/home/alice");
}

TEST(HomeFromPasswdFile, ReadsTheWholeFile) {
  const fs::testing::TempTree tree;
  // Past the first read buffer, so the entry sits beyond it.
  std::string contents;
  for (int i = 0; i < 600; ++i) {
    contents += "user" + std::to_string(i) + ":x:" + std::to_string(2000 + i) + ":100::/home/u" +
                std::to_string(i) + ":/bin/sh\n";
  }
  // The buffer starts at 8192 bytes and doubles when full, so this size forces it to grow at least
  // twice.
  ASSERT_GT(contents.size(), 16384u);
  std::ofstream(tree.Path("passwd")) << contents;
  EXPECT_EQ(HomeFromPasswdFile(tree.Path("passwd").c_str(), 2599), "/home/u599");
  EXPECT_EQ(HomeFromPasswdFile(tree.Path("passwd").c_str(), 2000), "/home/u0");
  EXPECT_EQ(HomeFromPasswdFile(tree.Path("passwd").c_str(), 1999), std::nullopt);
  EXPECT_EQ(HomeFromPasswdFile(tree.Path("missing").c_str(), 2000), std::nullopt);
  EXPECT_EQ(HomeFromPasswdFile(tree.Root().c_str(), 2000), std::nullopt);  // a directory
}

}  // namespace
}  // namespace platform::user
