#include "tzlookup/timezonelookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/env/testing/process_variable.h"
#include "platform/fs/testing/temp_tree.h"

namespace hox::tzlookup {
namespace {

using platform::fs::testing::TempTree;
using platform::fs::testing::WorkingDir;

TEST(New, SetsTheDefaultsThenAppliesEachOptInOrder) {
  const Tzlookup plain = New("/etc/localtime");
  EXPECT_EQ(plain.localtimePath, "/etc/localtime");
  EXPECT_EQ(plain.tzName, "TZ");
  EXPECT_EQ(plain.registry, platform::registry::System());

  const Tzlookup adjusted = New(
      "x", [](Tzlookup& t) { t.tzName = std::string(1, 'A'); }, WithRegistry(nullptr),
      Opt([](Tzlookup& t) { t.tzName.push_back('B'); }));
  EXPECT_EQ(adjusted.tzName, "AB");
  EXPECT_EQ(adjusted.registry, nullptr);
}

#ifdef _WIN32

// Windows gives the resolved path with backslashes, and the walk counts only
// "/": the step yields the final component, whatever the tree holds.
TEST(CheckLocaltime, OnWindowsYieldsTheFinalComponent) {
  TempTree t;
  t.File("zoneinfo/UCT");
  t.File("zoneinfo/Europe/Berlin");
  WorkingDir here(t.Root());
  EXPECT_EQ(New(t.Path("zoneinfo/Europe/Berlin")).checkLocaltime(), "Berlin");
  EXPECT_EQ(New(t.Root() + "/zoneinfo/Europe/Berlin").checkLocaltime(), "Berlin");
  EXPECT_EQ(New("zoneinfo/Europe/Berlin").checkLocaltime(), "Berlin");
  EXPECT_EQ(New("").checkLocaltime(), ".");

  const auto missing = New(t.Root() + "/etc/localtime").checkLocaltime();
  ASSERT_FALSE(missing.has_value());
  std::string prefix = "lstat ";
  prefix += t.Path("etc");
  prefix += ": ";
  EXPECT_TRUE(missing.error().starts_with(prefix)) << missing.error();
}

#else

struct Row {
  const char* what;
  std::vector<std::string> files;
  std::string localtime;  // a link to the path, or the path itself when empty
  std::string path;
  std::expected<std::string, std::string> want;
};

// Absolute paths are mirrored below "r/" in a temporary working directory:
// "r/usr/share/zoneinfo" holds as many "/" as "/usr/share/zoneinfo", so the
// walk sees the same counts and examines the mirrored directories.
TEST(CheckLocaltime, ReadsTheNameBelowTheDirectoryHoldingUct) {
  const std::string unable = "Unable to find local timezone";
  const Row rows[] = {
      {"/usr/share/zoneinfo/Europe/Berlin, UCT in /usr/share/zoneinfo",
       {"r/usr/share/zoneinfo/Europe/Berlin", "r/usr/share/zoneinfo/UCT"},
       "r/etc/localtime",
       "../usr/share/zoneinfo/Europe/Berlin",
       "Europe/Berlin"},
      {"/usr/share/zoneinfo/UTC",
       {"r/usr/share/zoneinfo/UTC", "r/usr/share/zoneinfo/UCT"},
       "",
       "r/usr/share/zoneinfo/UTC",
       "UTC"},
      {"/usr/share/zoneinfo/America/Argentina/Buenos_Aires",
       {"r/usr/share/zoneinfo/America/Argentina/Buenos_Aires", "r/usr/share/zoneinfo/UCT"},
       "r/etc/localtime",
       "../usr/share/zoneinfo/America/Argentina/Buenos_Aires",
       "America/Argentina/Buenos_Aires"},
      {"/zoneinfo/UTC", {"r/zoneinfo/UTC"}, "", "r/zoneinfo/UTC", "UTC"},
      {"/zoneinfo/Europe/Berlin, even with UCT in /zoneinfo",
       {"r/zoneinfo/Europe/Berlin", "r/zoneinfo/UCT"},
       "",
       "r/zoneinfo/Europe/Berlin",
       std::unexpected(unable)},
      {"/opt/tz/Europe/Berlin, UCT only in /opt/tz",
       {"r/opt/tz/Europe/Berlin", "r/opt/tz/UCT"},
       "",
       "r/opt/tz/Europe/Berlin",
       std::unexpected(unable)},
      {"/usr/share/zoneinfo/Europe/Berlin, no UCT anywhere",
       {"r/usr/share/zoneinfo/Europe/Berlin"},
       "",
       "r/usr/share/zoneinfo/Europe/Berlin",
       std::unexpected(unable)},
      {"zoneinfo/Europe/Berlin, relative",
       {"zoneinfo/Europe/Berlin"},
       "",
       "zoneinfo/Europe/Berlin",
       "Berlin"},
      {"Berlin, relative", {"Berlin"}, "", "Berlin", "Berlin"},
      {"the empty path", {}, "", "", "."},
      {"backslashes are no separators",
       {"r/usr/share/zoneinfo/UCT", "r/usr/share/zoneinfo/Europe\\Berlin"},
       "",
       "r/usr/share/zoneinfo/Europe\\Berlin",
       "Europe\\Berlin"},
  };
  for (const Row& row : rows) {
    TempTree t;
    for (const auto& f : row.files) t.File(f);
    WorkingDir here(t.Root());
    std::string path = row.path;
    if (!row.localtime.empty()) {
      t.Link(row.localtime, row.path);
      path = row.localtime;
    }
    EXPECT_EQ(New(path).checkLocaltime(), row.want) << row.what;
  }
}

TEST(CheckLocaltime, FollowsAbsoluteTargetsAndChains) {
  TempTree t;
  t.File("usr/share/zoneinfo/UCT");
  t.File("usr/share/zoneinfo/Europe/Berlin");
  t.Link("etc/localtime", t.Path("usr/share/zoneinfo/Europe/Berlin"));
  t.Link("chain", "etc/localtime");
  t.Link("zi", "usr/share/zoneinfo");
  EXPECT_EQ(New(t.Path("etc/localtime")).checkLocaltime(), "Europe/Berlin");
  EXPECT_EQ(New(t.Path("chain")).checkLocaltime(), "Europe/Berlin");
  // The name comes from where the links end, not from the links' own path.
  EXPECT_EQ(New(t.Path("zi/Europe/Berlin")).checkLocaltime(), "Europe/Berlin");
}

TEST(CheckLocaltime, StopsAtAnyUctThatIsNotPlainlyMissing) {
  TempTree t;
  t.File("usr/share/zoneinfo/UCT");
  t.File("usr/share/zoneinfo/Europe/Berlin");
  t.File("usr/share/zoneinfo/Asia/Tokyo");
  t.File("usr/share/zoneinfo/America/Lima");
  t.Dir("usr/share/zoneinfo/Asia/UCT");                        // a directory counts
  t.Link("usr/share/zoneinfo/Europe/UCT", "UCT");              // a loop: stat fails
  t.Link("usr/share/zoneinfo/America/UCT", "../nothing/UCT");  // dangling: missing
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/Asia/Tokyo")).checkLocaltime(), "Tokyo");
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/Europe/Berlin")).checkLocaltime(), "Berlin");
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/America/Lima")).checkLocaltime(), "America/Lima");
}

TEST(CheckLocaltime, PassesResolutionFailuresOnUnchanged) {
  TempTree t;
  t.File("zoneinfo/UCT");
  t.Link("loop", "loop");
  t.Link("dangling", "zoneinfo/Nowhere/City");
  EXPECT_EQ(New(t.Path("etc/localtime")).checkLocaltime().error(),
            "lstat " + t.Path("etc") + ": No such file or directory");
  EXPECT_EQ(New(t.Path("dangling")).checkLocaltime().error(),
            "lstat " + t.Path("zoneinfo/Nowhere") + ": No such file or directory");
  EXPECT_EQ(New(t.Path("zoneinfo/UCT/x")).checkLocaltime().error(), "not a directory");
  EXPECT_EQ(New(t.Path("loop")).checkLocaltime().error(), "too many links");
}

TEST(Local, ReadsTheVariableButLetsTheLocaltimeLinkDecide) {
  TempTree t;
  t.File("zoneinfo/UCT");
  t.File("zoneinfo/Asia/Tokyo");
  t.Link("localtime", "zoneinfo/Asia/Tokyo");
  auto lookup = New(t.Path("localtime"), WithRegistry(nullptr),
                    [](Tzlookup& l) { l.tzName = "HOX_TZLOOKUP_TEST_TZ"; });

  platform::env::testing::ProcessVariable tz("HOX_TZLOOKUP_TEST_TZ");
  tz.Set(std::nullopt);
  EXPECT_EQ(lookup.checkTZ(), "");
  EXPECT_EQ(lookup.Local(), "Asia/Tokyo");

  tz.Set("Europe/Paris");
  EXPECT_EQ(lookup.checkTZ(), "Europe/Paris");
  EXPECT_EQ(lookup.Local(), "Asia/Tokyo");

  t.File("plain/Asia/Tokyo");  // no UCT on the way up
  lookup.localtimePath = t.Path("plain/Asia/Tokyo");
  EXPECT_EQ(lookup.Local().error(), "Unable to find local timezone");
}

#endif

}  // namespace
}  // namespace hox::tzlookup
