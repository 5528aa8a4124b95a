#include "platform/fs/eval_symlinks.h"

#include <gtest/gtest.h>

#include "platform/fs/testing/temp_tree.h"

namespace platform::fs {
namespace {

using testing::TempTree;
using testing::WorkingDir;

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

TEST_F(EvalSymlinksTest, ReplacesEveryLinkOnTheWay) {
  const std::string berlin = t.Path("usr/share/zoneinfo/Europe/Berlin");
  t.Link("etc/localtime", "../usr/share/zoneinfo/Europe/Berlin");  // relative
  t.Link("abs", berlin);                                           // absolute
  t.Link("chain1", "chain2");
  t.Link("chain2", "etc/localtime");   // a chain ending in another link
  t.Link("zi", "usr/share/zoneinfo");  // a link to a directory mid-path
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
  t.Link("rel", "usr/share/zoneinfo");
  t.Link("abs", t.Path("usr/share/zoneinfo"));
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
      {"../../rel/UCT", "../../usr/share/zoneinfo/UCT"},
      {"../../abs/UCT", t.Path("usr/share/zoneinfo/UCT")},
  };
  for (const auto& c : cases) {
    auto got = EvalSymlinks(c.in);
    ASSERT_TRUE(got) << c.in << ": " << got.error();
    EXPECT_EQ(*got, c.want) << c.in;
  }
  EXPECT_EQ(EvalSymlinks("/"), "/");
}

TEST_F(EvalSymlinksTest, NamesWhereAMissingElementStoppedTheWalk) {
  t.Link("dangling", "usr/none/x");
  EXPECT_EQ(Resolve("usr/nothing/Berlin"),
            "error: lstat " + t.Path("usr/nothing") + ": No such file or directory");
  EXPECT_EQ(Resolve("dangling"),
            "error: lstat " + t.Path("usr/none") + ": No such file or directory");
}

TEST_F(EvalSymlinksTest, RefusesAFileBeforeTheLastElement) {
  t.Link("berlin", "usr/share/zoneinfo/Europe/Berlin");
  EXPECT_EQ(Resolve("usr/share/zoneinfo/UCT/x"), "error: not a directory");
  EXPECT_EQ(Resolve("usr/share/zoneinfo/UCT/"), "error: not a directory");
  EXPECT_EQ(Resolve("berlin/.."), "error: not a directory");
}

TEST_F(EvalSymlinksTest, StopsAfterTooManyLinks) {
  t.Link("self", "self");
  t.Link("ping", "pong");
  t.Link("pong", "ping");
  EXPECT_EQ(Resolve("self"), "error: too many links");
  EXPECT_EQ(Resolve("ping/x"), "error: too many links");

  // A chain of exactly kMaxLinks links resolves; one more does not.
  t.Link("link0", "usr/share/zoneinfo/UCT");
  for (int i = 1; i <= kMaxLinks; ++i) {
    t.Link("link" + std::to_string(i), "link" + std::to_string(i - 1));
  }
  EXPECT_EQ(Resolve("link" + std::to_string(kMaxLinks - 1)), t.Path("usr/share/zoneinfo/UCT"));
  EXPECT_EQ(Resolve("link" + std::to_string(kMaxLinks)), "error: too many links");
}

TEST_F(EvalSymlinksTest, FollowsLongTargets) {
  // Longer than the first buffer that reading a link tries.
  const std::string deep =
      "usr/share/zoneinfo/" + std::string(200, 'a') + "/" + std::string(200, 'b');
  t.File(deep);
  t.Link("long", t.Path(deep));
  EXPECT_EQ(Resolve("long"), t.Path(deep));
}

}  // namespace
}  // namespace platform::fs
