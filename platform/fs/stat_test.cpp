#include "platform/fs/stat.h"

#include <gtest/gtest.h>

#include "platform/fs/testing/temp_tree.h"

namespace platform::fs {
namespace {

TEST(Stat, TellsAMissingEntryApartFromOtherFailures) {
  testing::TempTree t;
  t.File("dir/file");
  t.Link("to-file", "dir/file");
  t.Link("dangling", "dir/none");
  t.Link("loop", "loop");
  struct Case {
    std::string path;
    PathStatus want;
  } cases[] = {
      {t.Path("dir"), PathStatus::kExists},
      {t.Path("dir/file"), PathStatus::kExists},
      {t.Path("to-file"), PathStatus::kExists},
      {t.Path("none"), PathStatus::kNotExist},
      {t.Path("none/deeper"), PathStatus::kNotExist},
      {t.Path("dangling"), PathStatus::kNotExist},
      {"", PathStatus::kNotExist},
      {t.Path("loop"), PathStatus::kError},
      {t.Path("dir/file/x"), PathStatus::kError},  // not a directory
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stat(c.path), c.want) << c.path;
    EXPECT_EQ(Exists(c.path), c.want == PathStatus::kExists) << c.path;
  }
}

}  // namespace
}  // namespace platform::fs
