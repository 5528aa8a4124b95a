/*
 * Builds temporary trees and checks that Stat and Exists agree about the same paths, through links
 * as well as directly.
 */
#include "platform/fs/stat.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/fs/testing/temp_tree.h"

namespace platform::fs {
namespace {

struct Case {
  std::string path;
  PathStatus want;
};

void ExpectStatus(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(Stat(c.path), c.want) << c.path;
    // Exists cannot tell the two failures apart, so kNotExist and kError both want false.
    EXPECT_EQ(Exists(c.path), c.want == PathStatus::kExists) << c.path;
  }
}

TEST(Stat, TellsAMissingEntryApartFromOtherFailures) {
  testing::TempTree t;
  t.File("dir/file");
  t.File("dir/z\xC3\xBCrich");
  // A missing parent counts as a missing entry, but a file used as a directory gives a different
  // status on each system.
  ExpectStatus({
      {t.Path("dir"), PathStatus::kExists},
      {t.Path("dir/file"), PathStatus::kExists},
      {t.Path("dir/z\xC3\xBCrich"), PathStatus::kExists},
      {t.Path("none"), PathStatus::kNotExist},
      {t.Path("none/deeper"), PathStatus::kNotExist},
      {"", PathStatus::kNotExist},
#ifdef _WIN32
      {t.Path("dir/file/x"), PathStatus::kNotExist},  // the path is not found
      {t.Path("dir/a|b"), PathStatus::kError},        // no name a file can have
#else
      {t.Path("dir/file/x"), PathStatus::kError},  // not a directory
#endif
  });
}

TEST(Stat, FollowsLinks) {
  testing::TempTree t;
  // Must come before the first Link, which throws when Windows refuses to make one.
  if (!t.CanLink()) GTEST_SKIP() << "no symbolic links here";
  t.File("dir/file");
  t.Link("to-file", "dir/file");
  t.Link("to-dir", "dir");
  t.Link("dangling", "dir/none");
  t.Link("loop", "loop");
  // The dangling link itself is there; its missing target decides the status.
  ExpectStatus({
      {t.Path("to-file"), PathStatus::kExists},
      {t.Path("to-dir/file"), PathStatus::kExists},
      {t.Path("dangling"), PathStatus::kNotExist},
      {t.Path("loop"), PathStatus::kError},
  });
}

}  // namespace
}  // namespace platform::fs
