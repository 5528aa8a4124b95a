/*
 * Checks how a lookup is built, how the walk up from a path finds a zone name, and how Local and
 * Decide weigh TZ, links and zone files. The tests lay out files and links in a temporary tree;
 * those about Local and Decide also take variables from a fake environment and zones from a loader
 * over the built-in database. Files made with File only give paths something to reach and hold no
 * zone, while WriteFile stores real zone data, and that difference decides whether Local has a
 * clock to compare. Offsets are read back through the same loader, since Local leaves its zone
 * there. Windows runs only the checks of New and one of the walk.
 */
#include "tzlookup/timezonelookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "data/zoneinfo.h"
#include "platform/env/testing/fake_environment.h"
#include "platform/fs/testing/temp_tree.h"
#include "platform/zone/test_fixtures.h"

namespace hox::tzlookup {
namespace {

using platform::env::testing::FakeEnvironment;
using platform::fs::testing::TempTree;
using platform::fs::testing::WorkingDir;
using platform::zone::Loader;
using platform::zone::testing::BuildTzif;
using platform::zone::testing::Bytes;
using platform::zone::testing::FixedZone;
using platform::zone::testing::TzifSpec;
using platform::zone::testing::WriteFile;

TEST(New, SetsTheDefaultsThenAppliesEachOptInOrder) {
  const Tzlookup plain = New("/etc/localtime");
  EXPECT_EQ(plain.localtimePath, "/etc/localtime");
  EXPECT_EQ(plain.tzName, "TZ");
  EXPECT_EQ(plain.registry, platform::registry::System());

  // The opts only give "AB" in this order: the first replaces "TZ" with "A" and the last appends
  // "B". Run the other way round they would leave "A". Plain lambdas and an Opt are mixed because
  // New accepts anything that can be called with the record.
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
  // The expected text stops after the missing directory's path, so whatever wording follows it is
  // not compared.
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
  // When localtime is set this is the link's text, so it is relative to the link's directory: from
  // r/etc, "../usr" reaches r/usr.
  std::string path;
  std::expected<std::string, std::string> want;
};

// Absolute paths are mirrored below "r/" in a temporary working directory:
// "r/usr/share/zoneinfo" holds as many "/" as "/usr/share/zoneinfo", so the
// walk sees the same counts and examines the mirrored directories.
TEST(CheckLocaltime, ReadsTheNameBelowTheDirectoryHoldingUct) {
  const std::string unable = "Unable to find local timezone";
  // The results follow from the number of "/" in the file's directory. r/usr/share/zoneinfo/Europe
  // has four: the first step finds no UCT and keeps "Europe", the second finds it one level up,
  // giving "Europe/Berlin". r/opt/tz/Europe has three, so the second step gives up before it looks
  // in r/opt/tz. r/zoneinfo/Europe has two and fails at the first step. With one or none, as in
  // r/zoneinfo or a bare relative path, the loop never runs and the last element is the answer,
  // UCT or not.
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
    // Relative paths in the rows need the tree's root as working directory. Declared after t, this
    // object is destroyed before the tree it points into.
    WorkingDir here(t.Root());
    std::string path = row.path;
    if (!row.localtime.empty()) {
      t.Link(row.localtime, row.path);
      path = row.localtime;
    }
    EXPECT_EQ(New(path).checkLocaltime(), row.want) << row.what;
  }
}

// Covers an absolute link target, a link to a link, and a link to a directory in the middle of the
// path. All three must be resolved before the walk starts, as it climbs only the resolved path.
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
  // The walk stops in Asia itself, before "Asia" is added to the name, so only the last element is
  // left. Europe ends the same way, because a failed stat is not the same as kNotExist. In America
  // the dangling link does count as missing, so the walk climbs on to the real UCT and keeps
  // "America/".
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/Asia/Tokyo")).checkLocaltime(), "Tokyo");
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/Europe/Berlin")).checkLocaltime(), "Berlin");
  EXPECT_EQ(New(t.Path("usr/share/zoneinfo/America/Lima")).checkLocaltime(), "America/Lima");
}

TEST(CheckLocaltime, PassesResolutionFailuresOnUnchanged) {
  TempTree t;
  t.File("zoneinfo/UCT");
  t.Link("loop", "loop");
  t.Link("dangling", "zoneinfo/Nowhere/City");
  // The error names the first element that does not exist, here the directory etc rather than
  // localtime inside it. For a dangling link that is an element of the target's path, not of the
  // link's.
  EXPECT_EQ(New(t.Path("etc/localtime")).checkLocaltime().error(),
            "lstat " + t.Path("etc") + ": No such file or directory");
  EXPECT_EQ(New(t.Path("dangling")).checkLocaltime().error(),
            "lstat " + t.Path("zoneinfo/Nowhere") + ": No such file or directory");
  EXPECT_EQ(New(t.Path("zoneinfo/UCT/x")).checkLocaltime().error(), "not a directory");
  EXPECT_EQ(New(t.Path("loop")).checkLocaltime().error(), "too many links");
}

// A lookup without a registry that reads its variables from env.
Tzlookup Lookup(const std::string& localtime, const FakeEnvironment& env) {
  // Without a registry checkWindows gives "", which lets Local go on to the localtime file.
  return New(localtime, WithRegistry(nullptr), WithEnvironment(env));
}

// With TZ unset, Local skips its first step and turns to the localtime path. Records keep a
// pointer to their environment, so this one lives as long as the program.
const FakeEnvironment kNoVariables;

// The time is the start of 2024 in UTC, when northern zones keep standard time. Division drops
// part hours: +5:30 is 19800 seconds and counts as 5. A name that does not load makes value()
// throw, which fails the test.
int HoursEastIn2024(Loader& zones, const std::string& name) {
  return zones.Load(name).value().OffsetAt(1704067200) / 3600;
}

// A zone that keeps Central European time by its rule alone, as a zone file
// of any recent release does from 2024 on.
Bytes CentralEuropean() {
  TzifSpec spec;
  spec.types = {{3600, false, "CET"}};
  // POSIX offsets count westward, so CET-1 is one hour east, matching the 3600 seconds above.
  // Summer time runs from the last Sunday of March to the last Sunday of October.
  spec.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return BuildTzif(spec);
}

TEST(Local, TzIsReadAsTheCLibraryReadsIt) {
  TempTree t;
  t.File("zoneinfo/UCT");
  t.File("zoneinfo/Asia/Tokyo");
  t.Link("localtime", "zoneinfo/Asia/Tokyo");
  WriteFile(t, "own/Mars/Olympus", FixedZone(7));
  WriteFile(t, "tzdir/posix/Asia/Kolkata", FixedZone(5));
  WriteFile(t, "tzdir/posix/Mars/Phobos", FixedZone(6));
  // Four hours is deliberately not the clock of Paris: were TZDIR asked before the sources, the
  // cases for "Europe/Paris" would show 4 instead of 1.
  WriteFile(t, "tzdir/Europe/Paris", FixedZone(4));
  t.File("tzdir/Junk");
  WriteFile(t, "share/zoneinfo/Asia/Tokyo", FixedZone(9));
  WriteFile(t, "share/zoneinfo/Europe/Paris", CentralEuropean());
  WriteFile(t, "share/zoneinfo/Etc/UTC", FixedZone(3));
  WriteFile(t, "share/zoneinfo/right/Asia/Tokyo", FixedZone(9));
  WriteFile(t, "share/zoneinfo/posix/Mars/Phobos", FixedZone(6));
  WriteFile(t, "opt/tz/mine", FixedZone(-3));
  FakeEnvironment own{{"ZONEINFO", t.Path("own")}};
  // One loader serves all the cases, so zones kept by one are still there for the next.
  // "localtime" is replaced whenever a case gives it again, which is why the offset is read right
  // after Local.
  Loader zones(data::BuiltinZoneinfo(), "builtin", own);
  const std::string share = t.Path("share/zoneinfo");
  // The order of FromTZ shows in near pairs. "EST5EDT" is a name the sources have and stays one,
  // while "EST5" is only a rule and becomes "localtime". The file at Etc/UTC is three hours east,
  // so its path's name is dropped; the path under /nonexistent has no file to contradict it, so
  // its name stands. Just one leading colon is removed, so "::Europe/Paris" is no name. "JST-9"
  // means nine hours east.
  const struct {
    std::optional<std::string> tz;
    std::string zone;
    int hours_east;  // in January 2024
  } cases[] = {
      {std::nullopt, "Asia/Tokyo", 9},
      // A name the sources have, whatever TZDIR holds.
      {"Europe/Paris", "Europe/Paris", 1},
      {":Europe/Paris", "Europe/Paris", 1},
      {"UTC", "UTC", 0},
      {"Mars/Olympus", "Mars/Olympus", 7},
      // A name below posix/ or right/ is the zone of that name.
      {"posix/Asia/Kolkata", "Asia/Kolkata", 5},
      {"right/Mars/Olympus", "Mars/Olympus", 7},
      // Else the file under TZDIR, under its own name.
      {"posix/Mars/Phobos", "posix/Mars/Phobos", 6},
      // An absolute path: the name below "zoneinfo" where the file keeps its
      // clock or cannot be read, else the file.
      {share + "/Asia/Tokyo", "Asia/Tokyo", 9},
      {":" + share + "/Europe/Paris", "Europe/Paris", 1},
      {"/nonexistent/zoneinfo/Europe/Paris", "Europe/Paris", 1},
      {share + "/Etc/UTC", "localtime", 3},
      {share + "/right/Asia/Tokyo", "Asia/Tokyo", 9},
      {share + "/posix/Mars/Phobos", "posix/Mars/Phobos", 6},
      {t.Path("opt/tz/mine"), "localtime", -3},
      // Else a POSIX rule.
      {"CET-1CEST,M3.5.0,M10.5.0/3", "localtime", 1},
      {"JST-9", "localtime", 9},
      {"<-03>3", "localtime", -3},
      {"EST5EDT", "EST5EDT", -5},
      {"EST5", "localtime", -5},
      {"EST5EDT,M3.2.0,M11.1.0", "localtime", -5},
      // Else UTC, as the C library takes what it cannot use.
      {"", "UTC", 0},
      {":", "UTC", 0},
      {"Europe/Pariss", "UTC", 0},
      {"::Europe/Paris", "UTC", 0},
      {"Junk", "UTC", 0},
      {"../Europe/Paris", "UTC", 0},
      {"/etc/zones/paris", "UTC", 0},
      {"Local", "UTC", 0},
      {"not a zone", "UTC", 0},
  };
  for (const auto& c : cases) {
    // A new environment for each case keeps a TZ set earlier from reaching the case that leaves it
    // unset.
    FakeEnvironment env{{"TZDIR", t.Path("tzdir")}};
    if (c.tz) env.Set("TZ", *c.tz);
    const Tzlookup lookup = Lookup(t.Path("localtime"), env);
    // checkTZ returns the raw value, colon included, and cannot tell unset from empty. Local can:
    // unset follows the link to Asia/Tokyo, empty gives UTC.
    EXPECT_EQ(lookup.checkTZ(), c.tz.value_or(""));
    const std::expected<std::string, std::string> name = lookup.Local(zones);
    EXPECT_EQ(name, c.zone) << c.tz.value_or("(unset)");
    if (name) {
      EXPECT_EQ(HoursEastIn2024(zones, *name), c.hours_east) << c.tz.value_or("(unset)");
    }
  }
}

TEST(Local, LinkThatGivesNoZoneThatLoadsFallsBack) {
  const std::string unable = "Unable to find local timezone";
  // No file here holds a zone, so a name stands as soon as the sources have it. In the relative
  // row the walk gives "Berlin", which no source has, and the "zoneinfo" element then supplies
  // "Europe/Berlin". Where both ways fail, the walk's own error comes back, because the path is
  // not the default /etc/localtime; for that one the answer would be UTC.
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string> > links;
    std::string localtime;
    std::expected<std::string, std::string> want;
  } rows[] = {
      {"a tree without UCT",
       {"usr/share/zoneinfo/Europe/Berlin"},
       {{"etc/localtime", "../usr/share/zoneinfo/Europe/Berlin"}},
       "etc/localtime",
       "Europe/Berlin"},
      {"dots on the way into a tree without UCT",
       {"usr/share/zoneinfo/Asia/Tokyo", "usr/share/zoneinfo/Europe/Paris"},
       {{"etc/localtime", "../usr/share/zoneinfo/Europe/../Asia/Tokyo"}},
       "etc/localtime",
       "Asia/Tokyo"},
      {"a relative path, whose walk gives its last element",
       {"zoneinfo/Europe/Berlin", "zoneinfo/UCT"},
       {},
       "zoneinfo/Europe/Berlin",
       "Europe/Berlin"},
      {"a link to no file",
       {},
       {{"etc/localtime", "/nonexistent/usr/share/zoneinfo/Etc/UTC"}},
       "etc/localtime",
       "Etc/UTC"},
      {"a chain of relative links to no file",
       {},
       {{"etc/localtime", "../tz/current"}, {"tz/current", "zoneinfo/America/Lima"}},
       "etc/localtime",
       "America/Lima"},
      {"a link into a tree, to a name that no zone has",
       {},
       {{"etc/localtime", "/nonexistent/zoneinfo/Mars/Olympus"}},
       "etc/localtime",
       std::unexpected("lstat /nonexistent: No such file or directory")},
      {"a link with no zoneinfo element",
       {"opt/tz/Europe/Berlin", "opt/tz/UCT"},
       {{"etc/localtime", "../opt/tz/Europe/Berlin"}},
       "etc/localtime",
       std::unexpected(unable)},
  };
  for (const auto& row : rows) {
    TempTree t;
    for (const auto& f : row.files) t.File(f);
    for (const auto& [link, target] : row.links) t.Link(link, target);
    WorkingDir here(t.Root());
    const FakeEnvironment no_zoneinfo;
    Loader zones(data::BuiltinZoneinfo(), "builtin", no_zoneinfo);
    std::expected<std::string, std::string> got = Lookup(row.localtime, kNoVariables).Local(zones);
    // Temporary paths differ from run to run.
    if (!got && !row.want) got = std::unexpected(got.error().substr(0, row.want.error().size()));
    EXPECT_EQ(got, row.want) << row.what;
  }
}

TEST(Local, ZoneFileOutsideAnyTreeIsItsOwnZone) {
  TempTree t;
  WriteFile(t, "etc/localtime", FixedZone(3));
  WriteFile(t, "opt/tz/Mars", FixedZone(-2));
  t.Link("etc/linked", t.Path("opt/tz/Mars"));
  t.File("etc/empty");
  const FakeEnvironment no_zoneinfo;
  Loader zones(data::BuiltinZoneinfo(), "builtin", no_zoneinfo);

  // The path differs from /etc/localtime, so Local does not read /etc/timezone and the result does
  // not depend on the machine running the test.
  EXPECT_EQ(Lookup(t.Path("etc/localtime"), kNoVariables).Local(zones), "localtime");
  EXPECT_EQ(HoursEastIn2024(zones, "localtime"), 3);
  EXPECT_EQ(Lookup(t.Path("etc/linked"), kNoVariables).Local(zones), "localtime");
  // The second lookup replaced the zone kept under "localtime", so the offset moves from 3 to -2.
  EXPECT_EQ(HoursEastIn2024(zones, "localtime"), -2);

  // A file that holds no zone leaves the link's failure standing.
  EXPECT_EQ(Lookup(t.Path("etc/empty"), kNoVariables).Local(zones),
            std::unexpected<std::string>("Unable to find local timezone"));
  EXPECT_EQ(Lookup(t.Path("etc/none"), kNoVariables).Local(zones),
            std::unexpected("lstat " + t.Path("etc/none") + ": No such file or directory"));
}

// docker run -v /etc/localtime:/etc/localtime: the host's zone file lands
// where the image's link points, and the link's name no longer tells.
TEST(Local, NameFromTheLinkStandsOnlyWhenTheFileKeepsItsClock) {
  // In the Paris row the file has no past transitions, yet passes because clocks are compared only
  // from the built-in release's year. A file three hours east under Etc/UTC fails that comparison
  // whichever way the name was found. Mars/Olympus has no zone to compare with, so the file's own
  // clock is used there too.
  const struct {
    const char* what;
    bool uct;            // the walk finds the name, else the "zoneinfo" element
    std::string target;  // below zoneinfo/
    Bytes data;
    std::string zone;
    int hours_east;
  } rows[] = {
      {"the zone the name says", true, "Asia/Tokyo", FixedZone(9), "Asia/Tokyo", 9},
      {"another release of that zone", false, "Europe/Paris", CentralEuropean(), "Europe/Paris", 1},
      {"another zone over the target", true, "Etc/UTC", FixedZone(3), "localtime", 3},
      {"another zone, no UCT", false, "Etc/UTC", FixedZone(3), "localtime", 3},
      {"a name no source has", true, "Mars/Olympus", FixedZone(3), "localtime", 3},
  };
  for (const auto& row : rows) {
    TempTree t;
    if (row.uct) t.File("zoneinfo/UCT");
    WriteFile(t, "zoneinfo/" + row.target, row.data);
    t.Link("localtime", "zoneinfo/" + row.target);
    const FakeEnvironment no_zoneinfo;
    Loader zones(data::BuiltinZoneinfo(), "builtin", no_zoneinfo);
    const std::expected<std::string, std::string> name =
        Lookup(t.Path("localtime"), kNoVariables).Local(zones);
    EXPECT_EQ(name, row.zone) << row.what;
    if (name) {
      EXPECT_EQ(HoursEastIn2024(zones, *name), row.hours_east) << row.what;
    }
  }
}

TEST(Local, NameFoundIsKeptForTheTable) {
  TempTree t;
  // The folder is not called "zoneinfo", so only this UCT lets the name be read off the path.
  WriteFile(t, "zones/UCT", FixedZone(0));
  WriteFile(t, "zones/Mars/Olympus", FixedZone(7));
  t.Link("localtime", "zones/Mars/Olympus");
  FakeEnvironment env{{"ZONEINFO", t.Path("zones")}};
  Loader zones(data::BuiltinZoneinfo(), "builtin", env);
  EXPECT_EQ(Lookup(t.Path("localtime"), kNoVariables).Local(zones), "Mars/Olympus");
  // With the file gone, the 7 below can only come from the zone that Local kept in the loader.
  std::filesystem::remove_all(t.Path("zones/Mars"));
  EXPECT_EQ(HoursEastIn2024(zones, "Mars/Olympus"), 7);
}

// One decision serves the first column, today's date and the name "Local".
TEST(Decide, TheClockOfLocalServesTheNameLocal) {
  TempTree t;
  WriteFile(t, "zoneinfo/Asia/Tokyo", FixedZone(9));
  t.File("zoneinfo/UCT");
  t.Link("localtime", "zoneinfo/Asia/Tokyo");
  // In the last case the name stays an error while the zone is still usable: Decide falls back to
  // Undecided, which is UTC here, and keeps that as "Local".
  const struct {
    const char* what;
    std::string localtime;
    std::optional<std::string> tz;
    std::expected<std::string, std::string> name;
    int hours_east;
  } cases[] = {
      {"a rule in TZ", t.Path("localtime"), "<+03>-3", "localtime", 3},
      {"a name in TZ", t.Path("localtime"), "America/Lima", "America/Lima", -5},
      {"the link", t.Path("localtime"), std::nullopt, "Asia/Tokyo", 9},
      {"no zone found: UTC", t.Path("none"), std::nullopt,
       std::unexpected("lstat " + t.Path("none") + ": No such file or directory"), 0},
  };
  for (const auto& c : cases) {
    FakeEnvironment env;
    if (c.tz) env.Set("TZ", *c.tz);
    // Decide stores its zone in the loader under "Local", so each case gets a new one and cannot
    // pass on an earlier answer.
    Loader zones(data::BuiltinZoneinfo(), "builtin", kNoVariables);
    Tzlookup::Clock clock = Lookup(c.localtime, env).Decide(zones);
    EXPECT_EQ(clock.name, c.name) << c.what;
    EXPECT_EQ(clock.zone.OffsetAt(1704067200) / 3600, c.hours_east) << c.what;
    EXPECT_EQ(HoursEastIn2024(zones, "Local"), c.hours_east) << c.what;
  }
}

#endif

}  // namespace
}  // namespace hox::tzlookup
