/*
 * Checks the lexical path functions against tables of inputs and wanted results; none of the paths
 * has to exist. The expectations do not stop a test, so one run shows every failing row with its
 * input. Join is also compared with Clean, which ties its shortcut for plain paths to the full
 * algorithm.
 */
#include "platform/fs/path.h"

#include <gtest/gtest.h>

namespace platform::fs {
namespace {

TEST(Path, CleanFoldsSeparatorsDotsAndParents) {
  struct Case {
    std::string_view in, want;
  } cases[] = {
      {"", "."},
      {".", "."},
      {"/", "/"},
      {"//", "/"},
      {"a//b///c", "a/b/c"},
      {"a/b/", "a/b"},
      {"./a/./b/.", "a/b"},
      {"a/b/../c", "a/c"},
      {"a/..", "."},
      {"a/../..", ".."},
      {"../a", "../a"},
      {"../../a/../b", "../../b"},
      {"/../a", "/a"},
      {"/a/../../b", "/b"},
      {"/..", "/"},
      {"a/.../b", "a/.../b"},
      {"C:\\Users\\user/.config/hox/hox.json", "C:\\Users\\user/.config/hox/hox.json"},
      {"C:\\Users\\user/../x", "x"},
      {".config/hox/hox.json", ".config/hox/hox.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(Clean(c.in), c.want) << '"' << c.in << '"';
}

TEST(Path, JoinLeavesOutEmptyElementsAndCleans) {
  EXPECT_EQ(Join({"C:\\Users\\user", ".config", "hox", "hox.json"}),
            "C:\\Users\\user/.config/hox/hox.json");
  EXPECT_EQ(Join({"", ".config", "hox", "hox.json"}), ".config/hox/hox.json");
  // The pieces meet as "/home/u///.config" before the run of separators is folded.
  EXPECT_EQ(Join({"/home/u/", "/.config"}), "/home/u/.config");
  EXPECT_EQ(Join({"/usr/share/zoneinfo/Europe/..", "UCT"}), "/usr/share/zoneinfo/UCT");
  EXPECT_EQ(Join({"", ""}), "");
  // Whatever shape the elements have, the join is the cleaned concatenation.
  const std::string_view shapes[] = {"/",  "//", "a",    "a/",  "/a",   ".",  "..",  "...",
                                     ".a", "a.", "../a", "a/.", "a/..", "./", "..a", "/./"};
  // The 16 shapes make 256 ordered pairs. None may be empty: Join leaves an empty element out,
  // while the concatenation here would still give it a "/", turning "" and "a" into "/a".
  for (std::string_view x : shapes) {
    for (std::string_view y : shapes) {
      EXPECT_EQ(Join({x, y}), Clean(std::string(x) + "/" + std::string(y))) << x << ' ' << y;
      EXPECT_EQ(Join({x}), Clean(x)) << x;
    }
  }
}

// Dir and Base treat a trailing separator differently: for "a/b/" Dir keeps all before the last
// "/" and gives "a/b", while Base drops that "/" and gives "b".
TEST(Path, DirAndBaseSplitAtTheLastSeparator) {
  struct Case {
    std::string_view in, dir, base;
  } cases[] = {
      {"/usr/share/zoneinfo/Europe/Berlin", "/usr/share/zoneinfo/Europe", "Berlin"},
      {"/zoneinfo", "/", "zoneinfo"},
      {"/", "/", "/"},
      {"///", "/", "/"},
      {"Berlin", ".", "Berlin"},
      {"zoneinfo/Europe/Berlin", "zoneinfo/Europe", "Berlin"},
      {"a//b", "a", "b"},
      {"a/b/", "a/b", "b"},
      {"", ".", "."},
      {".", ".", "."},
#ifdef _WIN32
      {"a\\b\\c", ".", "c"},  // a backslash ends the final element here
      {"C:\\zoneinfo\\UTC\\", ".", "UTC"},
#else
      {"a\\b\\c", ".", "a\\b\\c"},
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dir(c.in), c.dir) << '"' << c.in << '"';
    EXPECT_EQ(Base(c.in), c.base) << '"' << c.in << '"';
  }
}

// The false rows sit just outside the rule: "COM10" has two digits, "COM0" is below the range, and
// a leading blank, unlike a trailing one, is part of the name.
TEST(Path, WindowsDeviceNamesInAnyElement) {
  struct Case {
    std::string_view path;
    bool device;
  } cases[] = {
      {"CON", true},
      {"nul", true},
      {"Aux", true},
      {"prn.zone", true},
      {"NUL.tar.gz", true},
      {"con .txt", true},
      {"NUL ", true},
      {"nul:", true},
      {"COM1", true},
      {"com9.x", true},
      {"LPT5", true},
      {"LPT\xC2\xB9", true},  // LPT¹
      {"COM\xC2\xB3", true},  // COM³
      {"CONIN$", true},
      {"conout$", true},
      {"Europe/CON", true},
      {"CON/Berlin", true},
      {"a\\nul\\b", true},
      {"Etc/aux.x/UTC", true},
      {"Europe/Berlin", false},
      {"CONSOLE", false},
      {"NULL", false},
      {"COM", false},
      {"COM0", false},
      {"COM10", false},
      {"LPTA", false},
      {"COM\xC2\xB4", false},
      {" CON", false},
      {"xCON", false},
      {"", false},
      {"/", false},
      {"Etc/UTC", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesWindowsDevice(c.path), c.device) << '"' << c.path << '"';
  }
}

}  // namespace
}  // namespace platform::fs
