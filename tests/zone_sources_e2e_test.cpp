// Where the program takes a zone's data from: ZONEINFO, then the system's
// zone tree (TZDIR, else /usr/share/zoneinfo) where it states a release newer
// than the built-in one, then the built-in database. The trees are made by
// the test; in each, a zone's file holds another zone's offset, so that the
// source shows in the hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/zone/test_fixtures.h"
#include "tests/expected_output.h"
#include "tests/run_hox.h"

namespace hox::e2e {
namespace {

namespace fs = std::filesystem;

using platform::zone::testing::FixedZoneText;

// A zone tree stating a release on the first line of tzdata.zi or +VERSION,
// whose Europe/Berlin is nine hours east, America/New_York five, and whose
// Asia/Tokyo is no zone file. It lacks US/Eastern, as Debian 13 does without
// tzdata-legacy.
struct Tree {
  Tree(std::string_view zi, std::string_view version) {
    if (!zi.empty()) dir.Write("zoneinfo/tzdata.zi", zi);
    if (!version.empty()) dir.Write("zoneinfo/+VERSION", version);
    dir.Write("zoneinfo/UCT", FixedZoneText(0));
    dir.Write("zoneinfo/Europe/Berlin", FixedZoneText(9));
    dir.Write("zoneinfo/America/New_York", FixedZoneText(5));
    dir.Write("zoneinfo/Asia/Tokyo", "# not a zone file\n");
    fs::create_symlink(dir / "zoneinfo/Europe/Berlin", dir / "localtime");
  }
  std::string path() const { return Utf8(dir / "zoneinfo"); }
  TempDir dir;
};

const std::vector<std::string> kThreeZones = {
    "-config-file", "/nonexistent", "-include-local-timezone=false",      "-date",
    "2026-12-16",   "-timezones",   "Europe/Berlin,US/Eastern,Asia/Tokyo"};

// The tree's Berlin and New York, the built-in Tokyo.
const std::string kFromTheTree = JanuaryTable({{"BERLIN", 0}, {"EASTERN", -4}, {"TOKYO", 0}});
// Berlin at +1, New York at -5 and Tokyo at +9, as the built-in database has them in December.
const std::string kBuiltIn = JanuaryTable({{"BERLIN", 0}, {"EASTERN", -6}, {"TOKYO", 8}});

Outcome RunHox(std::vector<std::string> args, std::vector<std::string> env,
               std::vector<std::string> prefix = {}) {
  return Run(Invocation{.args = std::move(args),
                        .env = std::move(env),
                        .stdout_path = {},
                        .prefix = std::move(prefix)});
}

struct Release {
  const char* what;
  std::string_view zi, version;
  bool newer;
};

const std::vector<Release> kReleases = {
    {"next year", "# version 2027a\n# ddeps ...\n", "", true},
    {"a later letter", "# version 2026g\n", "", true},
    {"+VERSION alone", "", "2027a\n", true},
    {"the same", "# version 2026f\n", "", false},
    {"older", "# version 2025b\n", "2027a\n", false},
    {"unstated", "", "", false},
};

TEST(ZoneSources, SystemTreeThroughTzdirWhereItIsNewer) {
  for (const Release& r : kReleases) {
    const Tree tree(r.zi, r.version);
    const Outcome o = RunHox(kThreeZones, {"TZDIR=" + tree.path()});
    EXPECT_EQ(o.err, "") << r.what;
    EXPECT_EQ(o.status, 0) << r.what;
    EXPECT_EQ(o.out, r.newer ? kFromTheTree : kBuiltIn) << r.what;
  }
}

TEST(ZoneSources, SystemTreeAtItsUsualPlaceWhereItIsNewer) {
  if (!PrivateMounts({})) {
    GTEST_SKIP() << "this kernel refuses user and mount namespaces (unshare -Urm), so "
                    "/usr/share/zoneinfo cannot be replaced";
  }
  if (!fs::is_directory("/usr/share/zoneinfo")) GTEST_SKIP() << "no /usr/share/zoneinfo to cover";
  for (const Release& r : kReleases) {
    const Tree tree(r.zi, r.version);
    const Outcome o =
        RunHox(kThreeZones, {}, *PrivateMounts({{tree.path(), "/usr/share/zoneinfo"}}));
    EXPECT_EQ(o.err, "") << r.what;
    EXPECT_EQ(o.status, 0) << r.what;
    EXPECT_EQ(o.out, r.newer ? kFromTheTree : kBuiltIn) << r.what;
  }
}

TEST(ZoneSources, ZoneinfoComesBeforeANewerTree) {
  const Tree tree("# version 2027a\n", "");
  TempDir zoneinfo;
  zoneinfo.Write("Europe/Berlin", FixedZoneText(3));
  const Outcome o =
      RunHox(kThreeZones, {"TZDIR=" + tree.path(), "ZONEINFO=" + Utf8(zoneinfo.path())});
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, JanuaryTable({{"BERLIN", 0}, {"EASTERN", 2}, {"TOKYO", 6}}));
}

// The computer set to Europe/Berlin: its column follows a newer tree too.
TEST(ZoneSources, LocalZoneThroughANewerTree) {
  for (const Release& r : kReleases) {
    const Tree tree(r.zi, r.version);
    const Outcome o =
        RunHox({"-config-file", "/nonexistent", "-localtime", Utf8(tree.dir / "localtime"), "-date",
                "2026-12-16", "-timezones", "UTC"},
               {"TZDIR=" + tree.path()});
    EXPECT_EQ(o.err, "") << r.what;
    // The link's file keeps the tree's clock; only a newer tree's Berlin
    // agrees with it, else the file's own zone stands.
    EXPECT_EQ(o.out, JanuaryTable({{r.newer ? "BERLIN" : "LOCALTIME", 0}, {"UTC", -9}})) << r.what;
  }
}

TEST(ZoneSources, ListModeIsTheSameBesideANewerTree) {
  const Tree tree("# version 2027a\n", "");
  tree.dir.Write("zoneinfo/Mars/Olympus", FixedZoneText(7));
  const std::vector<std::string> args = {"-config-file", "/nonexistent",
                                         "-list-supported-timezones"};
  const Outcome plain = RunHox(args, {"TZDIR=/nonexistent"});
  const Outcome o = RunHox(args, {"TZDIR=" + tree.path()});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 597);
  EXPECT_EQ(o.out, plain.out);
}

}  // namespace
}  // namespace hox::e2e
