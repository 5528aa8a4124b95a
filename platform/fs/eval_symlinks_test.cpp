/*
 * Walks real files and links in a temporary tree and compares what EvalSymlinks returns, path or
 * error text. Checks that need links are skipped where none can be made. Relative expectations are
 * written with "/" and pass through Native to get the separator of the system. The two sections at
 * the end are each compiled for one kind of platform.
 */
#include "platform/fs/eval_symlinks.h"

#include <gtest/gtest.h>

#include "platform/fs/testing/system_words.h"
#include "platform/fs/testing/temp_tree.h"

namespace platform::fs {
namespace {

using testing::TempTree;
using testing::WorkingDir;

using testing::kNoSuchFile;

// A "/"-separated path in the form the resolution gives back.
std::string Native(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

class EvalSymlinksTest : public ::testing::Test {
 protected:
  EvalSymlinksTest() {
    t.File("usr/share/zoneinfo/Europe/Berlin");
    t.File("usr/share/zoneinfo/UCT");
  }
  std::string Resolve(std::string_view rel) {
    auto got = EvalSymlinks(t.Path(rel));
    return got ? *got : "error: " + got.error();
  }
  TempTree t;
};

// Wine, and Windows without the right to make them, have no links.
#define REQUIRE_LINKS() \
  if (!t.CanLink()) GTEST_SKIP() << "no symbolic links here"

TEST_F(EvalSymlinksTest, ReplacesEveryLinkOnTheWay) {
  // Has to stand in the test body itself, since GTEST_SKIP returns from the function it is written
  // in.
  REQUIRE_LINKS();
  const std::string berlin = t.Path("usr/share/zoneinfo/Europe/Berlin");
  // Read from etc, the folder of the link: ".." leaves etc, and usr/share/zoneinfo/Europe/Berlin
  // follows from the top of the tree.
  t.Link("etc/localtime", "../usr/share/zoneinfo/Europe/Berlin");  // relative
  t.Link("abs", berlin);                                           // absolute
  t.Link("chain1", "chain2");
  t.Link("chain2", "etc/localtime");   // a chain ending in another link
  t.Link("zi", "usr/share/zoneinfo");  // a link to a directory mid-path
  // Points at its own folder, so each "here" in a path adds nothing: Europe/here/here/Berlin ends
  // at Europe/Berlin.
  t.Link("usr/share/zoneinfo/Europe/here", ".");

  EXPECT_EQ(Resolve("usr/share/zoneinfo/Europe/Berlin"), berlin);
  EXPECT_EQ(Resolve("etc/localtime"), berlin);
  EXPECT_EQ(Resolve("abs"), berlin);
  EXPECT_EQ(Resolve("chain1"), berlin);
  EXPECT_EQ(Resolve("zi/Europe/Berlin"), berlin);
  EXPECT_EQ(Resolve("zi/Europe/here/here/Berlin"), berlin);
  EXPECT_EQ(Resolve("zi//./Europe/../Europe/Berlin"), berlin);
  // ".." after a link leaves the link's target, not the link's folder.
  EXPECT_EQ(Resolve("zi/../zoneinfo/UCT"), t.Path("usr/share/zoneinfo/UCT"));
  EXPECT_EQ(Resolve("zi/"), t.Path("usr/share/zoneinfo"));
}

TEST_F(EvalSymlinksTest, RelativePathsStayRelativeUntilATargetIsAbsolute) {
  // The rows depend on this working directory: "../share/zoneinfo/UCT" leaves usr/share and enters
  // it again, and the ".." stays, as there is nothing walked before it to cancel.
  WorkingDir here(t.Path("usr/share"));
  struct Case {
    std::string in, want;
  } cases[] = {
      {"", "."},
      {".", "."},
      {"zoneinfo/Europe/Berlin", "zoneinfo/Europe/Berlin"},
      {"./zoneinfo//Europe/", "zoneinfo/Europe"},
      {"zoneinfo/Europe/..", "zoneinfo"},
      {"zoneinfo/..", "."},
      {"../share/zoneinfo/UCT", "../share/zoneinfo/UCT"},
      {"../../../../../..", "../../../../../.."},
  };
  for (const auto& c : cases) {
    auto got = EvalSymlinks(c.in);
    ASSERT_TRUE(got) << c.in << ": " << got.error();
    EXPECT_EQ(*got, Native(c.want)) << c.in;
  }
  EXPECT_EQ(EvalSymlinks("/"), Native("/"));
  EXPECT_EQ(EvalSymlinks("/.."), Native("/"));

  // A plain return, because GTEST_SKIP would report the test as skipped although the checks above
  // ran.
  if (!t.CanLink()) return;
  t.Link("rel", "usr/share/zoneinfo");
  t.Link("abs", t.Path("usr/share/zoneinfo"));
  // Two steps up from usr/share is the top of the tree; the relative target takes the place of rel
  // and the leading "../.." remains. The absolute target below discards it.
  EXPECT_EQ(EvalSymlinks("../../rel/UCT"), Native("../../usr/share/zoneinfo/UCT"));
  EXPECT_EQ(EvalSymlinks("../../abs/UCT"), t.Path("usr/share/zoneinfo/UCT"));
}

TEST_F(EvalSymlinksTest, NamesWhereAMissingElementStoppedTheWalk) {
  EXPECT_EQ(Resolve("usr/nothing/Berlin"),
            "error: lstat " + t.Path("usr/nothing") + ": " + kNoSuchFile);
  if (!t.CanLink()) return;
  t.Link("dangling", "usr/none/x");
  // The message names the element inside the target, not the link, and x is not reached.
  EXPECT_EQ(Resolve("dangling"), "error: lstat " + t.Path("usr/none") + ": " + kNoSuchFile);
}

TEST_F(EvalSymlinksTest, RefusesAFileBeforeTheLastElement) {
  EXPECT_EQ(Resolve("usr/share/zoneinfo/UCT/x"), "error: not a directory");
  // The trailing separator alone makes UCT an element with something after it.
  EXPECT_EQ(Resolve("usr/share/zoneinfo/UCT/"), "error: not a directory");
  if (!t.CanLink()) return;
  t.Link("berlin", "usr/share/zoneinfo/Europe/Berlin");
  // The ".." does not simply cancel the link's name: the target is examined first and found to be
  // a file with more to walk.
  EXPECT_EQ(Resolve("berlin/.."), "error: not a directory");
}

TEST_F(EvalSymlinksTest, StopsAfterTooManyLinks) {
  REQUIRE_LINKS();
  t.Link("self", "self");
  t.Link("ping", "pong");
  t.Link("pong", "ping");
  EXPECT_EQ(Resolve("self"), "error: too many links");
  EXPECT_EQ(Resolve("ping/x"), "error: too many links");

  // A chain of exactly kMaxLinks links resolves; one more does not.
  t.Link("link0", "usr/share/zoneinfo/UCT");
  // link0 is itself a link, so resolving linkN follows N + 1 of them: link254 follows 255 and
  // passes, link255 follows 256 and fails.
  for (int i = 1; i <= kMaxLinks; ++i) {
    t.Link("link" + std::to_string(i), "link" + std::to_string(i - 1));
  }
  EXPECT_EQ(Resolve("link" + std::to_string(kMaxLinks - 1)), t.Path("usr/share/zoneinfo/UCT"));
  EXPECT_EQ(Resolve("link" + std::to_string(kMaxLinks)), "error: too many links");
}

#ifndef _WIN32
TEST_F(EvalSymlinksTest, FollowsLongTargets) {
  // Longer than the first buffer that reading a link tries.
  const std::string deep =
      "usr/share/zoneinfo/" + std::string(200, 'a') + "/" + std::string(200, 'b');
  t.File(deep);
  t.Link("long", t.Path(deep));
  EXPECT_EQ(Resolve("long"), t.Path(deep));
}
#endif

#ifdef _WIN32
TEST_F(EvalSymlinksTest, TakesWindowsPathsInAnyFormAndGivesThemWithBackslashes) {
  const std::string berlin = t.Path("usr/share/zoneinfo/Europe/Berlin");  // "C:\...\Berlin"
  std::string forward = berlin;
  for (char& c : forward) {
    if (c == '\\') c = '/';
  }
  const std::string drive = berlin.substr(0, 2);
  const std::string rooted = berlin.substr(2);  // on the current drive
  std::string lower = berlin;
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  // Needed by the rows with no separator after the drive: "C:zoneinfo" is relative to the current
  // directory of that drive, and "C:zoneinfo/.." shrinks to "C:.".
  WorkingDir here(t.Path("usr/share"));
  struct Case {
    std::string in, want;
  } cases[] = {
      {forward, berlin},
      {forward.substr(2), rooted},
      {lower, lower},  // the drive as written
      {drive + "/../.." + forward.substr(2), berlin},
      {drive + "zoneinfo\\Europe/./Berlin", drive + "zoneinfo\\Europe\\Berlin"},
      {drive + "zoneinfo/..", drive + "."},
      {drive + "../share", drive + "..\\share"},
      {"\\\\?\\" + berlin, "\\\\?\\" + berlin},
      {"//?/" + forward, "\\\\?\\" + berlin},
  };
  for (const auto& c : cases) {
    auto got = EvalSymlinks(c.in);
    ASSERT_TRUE(got) << c.in << ": " << got.error();
    EXPECT_EQ(*got, c.want) << c.in;
  }
  // The path in the message is the converted walk, so it has backslashes although the input has
  // none.
  EXPECT_EQ(
      EvalSymlinks(forward.substr(0, forward.rfind('/')) + "/nothing"),
      std::unexpected("lstat " + t.Path("usr/share/zoneinfo/Europe/nothing") + ": " + kNoSuchFile));
}
#endif

}  // namespace
}  // namespace platform::fs
