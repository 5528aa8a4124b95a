/*
 * Runs TreeRelease on small trees written to temporary directories, and the comparison and year
 * functions on plain texts. The tree cases settle which of the two files decides and what its
 * first line may look like.
 */
#include "platform/zone/tree_release.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using testing::Bytes;
using testing::WriteFile;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(TreeRelease, FirstLineOfTzdataZiElseOfVersion) {
  struct Case {
    // nullopt writes no file, while an empty text writes an empty one; the two give different
    // results when +VERSION is there.
    std::optional<std::string_view> zi;       // tzdata.zi, when there is one
    std::optional<std::string_view> version;  // +VERSION
    std::optional<std::string> release;
  };
  // The release is followed by 300 blanks. A line this long gives no release, though two trailing
  // blanks do no harm below.
  const std::string long_line = "# version 2027a" + std::string(300, ' ') + "\n";
  // ParseRelease takes letters and digits only, so the carriage return and trailing blanks
  // accepted here must be gone from the line that ReadFirstLine returns. A leading blank is kept
  // and spoils the release.
  const std::vector<Case> cases = {
      {"# version 2027a\n# ddeps ...\nR d 1916 o - Ap 30 23 1 S\n", std::nullopt, "2027a"},
      {"# version 2026f\r\n", "2030a\n", "2026f"},
      {"# version 2026f", std::nullopt, "2026f"},
      {std::nullopt, "2027b\n", "2027b"},
      {std::nullopt, "2027b", "2027b"},
      {std::nullopt, "2026za  \n", "2026za"},
      // tzdata.zi decides when it is there.
      {"# 2027a\n", "2027b\n", std::nullopt},
      {"\n# version 2027a\n", std::nullopt, std::nullopt},
      {"", "2027a\n", std::nullopt},
      {long_line, std::nullopt, std::nullopt},
      // Not releases.
      {"# version 2027\n", std::nullopt, std::nullopt},
      {"# version 2027A\n", std::nullopt, std::nullopt},
      {"# version 2024a-12-g0123abc\n", std::nullopt, std::nullopt},
      {"# version 27a\n", std::nullopt, std::nullopt},
      {std::nullopt, "unknown\n", std::nullopt},
      {std::nullopt, " 2027a\n", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so that no file of an earlier case can answer.
    const fs::testing::TempTree tree;
    tree.Dir("zoneinfo");
    if (c.zi) WriteFile(tree, "zoneinfo/tzdata.zi", Text(*c.zi));
    if (c.version) WriteFile(tree, "zoneinfo/+VERSION", Text(*c.version));
    EXPECT_EQ(TreeRelease(tree.Path("zoneinfo")), c.release)
        << c.zi.value_or("(no tzdata.zi)") << " / " << c.version.value_or("(no +VERSION)");
  }

  const fs::testing::TempTree tree;
  EXPECT_EQ(TreeRelease(tree.Path("missing")), std::nullopt);
  tree.Dir("zoneinfo/tzdata.zi");  // unreadable: the tree states nothing
  // A valid +VERSION shows that the fallback is for an absent tzdata.zi, not for one that fails to
  // read.
  WriteFile(tree, "zoneinfo/+VERSION", Text("2027a\n"));
  EXPECT_EQ(TreeRelease(tree.Path("zoneinfo")), std::nullopt);
}

TEST(TreeRelease, NewerByYearThenLetters) {
  struct Case {
    std::string_view release, than;
    bool newer;
  };
  // A longer run of letters is newer than its own beginning, and equal releases are not newer.
  // Text that is no release gives false on either side, even for 9999a against unknown.
  for (const Case& c : std::vector<Case>{
           {"2026g", "2026f", true},
           {"2027a", "2026z", true},
           {"2026za", "2026z", true},
           {"2027a", "2026f", true},
           {"2026f", "2026f", false},
           {"2026e", "2026f", false},
           {"2025z", "2026a", false},
           {"2026z", "2026za", false},
           {"2027", "2026f", false},
           {"", "2026f", false},
           {"2027a", "", false},
           {"9999a", "unknown", false},
       }) {
    EXPECT_EQ(IsNewerRelease(c.release, c.than), c.newer) << c.release << " than " << c.than;
  }
}

TEST(ReleaseYear, OnlyOfAWholeRelease) {
  // Checked at compile time, so ReleaseYear has to stay usable in constant expressions.
  static_assert(ReleaseYear("2026f") == 2026);
  for (const std::string_view text : {"2026", "", "26f", "2026F", "20x6f", "2026f\n"}) {
    EXPECT_EQ(ReleaseYear(text), std::nullopt) << text;
  }
  // More than one letter may follow the year.
  EXPECT_EQ(ReleaseYear("1999zz"), 1999);
}

}  // namespace
}  // namespace platform::zone
