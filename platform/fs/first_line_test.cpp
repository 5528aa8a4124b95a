/*
 * Feeds ReadFirstLine small files and checks the line it returns, then the cases without one:
 * nothing at the path, a directory, a line over the limit and, on POSIX, a FIFO.
 */
#include "platform/fs/first_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "platform/fs/testing/temp_tree.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform::fs {
namespace {

using testing::FsPath;
using testing::TempTree;

TEST(ReadFirstLine, TakesTheLineWithoutItsEnd) {
  const std::string longest(kMaxFirstLine, 'x');
  // Blanks at the front stay, and an empty file gives an empty line, not nullopt. The longest line
  // must pass both with its line feed and without.
  const struct {
    std::string content;
    std::expected<std::optional<std::string>, std::string> want;
  } cases[] = {
      {"Europe/Berlin\n", "Europe/Berlin"},
      {"Europe/Berlin \t\r\nAsia/Tokyo\n", "Europe/Berlin"},
      {"  Europe/Berlin", "  Europe/Berlin"},
      {"", ""},
      {"\nEurope/Berlin\n", ""},
      {longest + "\n", longest},
      {longest, longest},
  };
  for (const auto& c : cases) {
    TempTree t;
    t.File("line");
    std::ofstream(FsPath(t.Path("line")), std::ios::binary) << c.content;
    EXPECT_EQ(ReadFirstLine(t.Path("line")), c.want) << c.content;
  }
}

TEST(ReadFirstLine, TellsNothingThereFromWhatCannotBeRead) {
  TempTree t;
  t.Dir("dir");
  t.File("long");
  std::ofstream(FsPath(t.Path("long")), std::ios::binary) << std::string(kMaxFirstLine + 1, 'x');
  EXPECT_EQ(ReadFirstLine(t.Path("missing")), std::nullopt);
  EXPECT_EQ(ReadFirstLine(t.Path("missing/below")), std::nullopt);
  // Only the failure is checked, as its wording is the system's.
  EXPECT_FALSE(ReadFirstLine(t.Path("dir")).has_value());
  EXPECT_EQ(ReadFirstLine(t.Path("long")),
            std::unexpected("read " + t.Path("long") + ": line too long"));
#ifndef _WIN32
  // No writer: nothing to wait for.
  ASSERT_EQ(mkfifo(t.Path("fifo").c_str(), 0644), 0);
  // Without a writer the first read returns 0 bytes, so the FIFO counts as an empty file.
  EXPECT_EQ(ReadFirstLine(t.Path("fifo")), "");
#endif
}

}  // namespace
}  // namespace platform::fs
