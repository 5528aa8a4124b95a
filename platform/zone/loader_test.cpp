/*
 * Tests which source answers for a zone name, and which message comes back when none does. The
 * fixtures give the same name a different fixed offset in each source, so the hour count that
 * Offset returns reveals where the zone came from. A fake environment supplies ZONEINFO and TZDIR
 * and counts its reads, which shows when a loader looks at them. The later tests, left out on
 * Windows, add a system zone tree beside the built-in archive and vary the release it states.
 */
#include "platform/zone/loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using env::testing::FakeEnvironment;
using testing::BuildZip;
using testing::Bytes;
using testing::FixedZone;
using testing::WriteFile;
using TempDir = fs::testing::TempTree;

// 2024-01-01 00:00:00 UTC, in seconds since 1970.
constexpr std::int64_t kJanuary2024 = 1704067200;

// Stands for an entry that is found but cannot be parsed, as opposed to one that is missing.
const Bytes kGarbage = {'n', 'o', 't', ' ', 'a', ' ', 'z', 'o', 'n', 'e'};

// The built-in archive of these tests: two good zones and a damaged one.
// Reading a directory fails in the system's words: Linux says so at the first
// read; Windows (and wine) word it their own way, at opening or reading.
void ExpectDirectoryFailure(const std::string& got, const std::string& path) {
#ifdef _WIN32
  EXPECT_TRUE(got.starts_with("read " + path + ": ") || got.starts_with("open " + path + ": "))
      << got;
#else
  EXPECT_EQ(got, "read " + path + ": Is a directory");
#endif
}

// Static because a loader holds just a span of the archive, so the bytes have to outlive the
// loaders and their zones.
const Bytes& Builtin() {
  static const Bytes zip = BuildZip(
      {{"Etc/Plus3", FixedZone(3)}, {"Europe/Berlin", FixedZone(1)}, {"Broken", kGarbage}});
  return zip;
}

// The zone's offset in hours in January 2024, or the load error.
std::string Offset(std::expected<Zone, std::string> zone) {
  // Folding errors into the same string lets one comparison check either outcome.
  if (!zone) return zone.error();
  return std::to_string(zone->OffsetAt(kJanuary2024) / 3600);
}

// Each call builds a fresh loader, so nothing read or kept for one name can affect the next.
std::string LoadWith(const std::string& zoneinfo, std::string_view name) {
  FakeEnvironment env{{"ZONEINFO", zoneinfo}};
  Loader loader(Builtin(), "builtin.zip", env);
  return Offset(loader.Load(name));
}

TEST(Loader, UtcAndTheEmptyNameNeedNoSource) {
  TempDir dir;
  // If the loader looked in the directory for UTC, the offset would be 5 instead of 0.
  WriteFile(dir, "UTC", FixedZone(5));
  FakeEnvironment env{{"ZONEINFO", dir.Root()}};
  Loader loader(Builtin(), "builtin.zip", env);
  EXPECT_EQ(Offset(loader.Load("")), "0");
  EXPECT_EQ(Offset(loader.Load("UTC")), "0");
  EXPECT_EQ(Offset(loader.Load("a..b")), "time: invalid location name");
  // The refused name is covered too: it is turned away before the first source asks for ZONEINFO.
  EXPECT_EQ(env.reads(), 0);
}

TEST(Loader, RefusesPathLikeNamesEvenWhenTheFileExists) {
  TempDir dir;
  WriteFile(dir, "Europe/Berlin", FixedZone(5));
  WriteFile(dir, "a..b", FixedZone(5));
  WriteFile(dir, "x\\Europe\\Berlin", FixedZone(5));
  // These cover a ".." anywhere in the name, even inside a plain word, and a slash or backslash at
  // the start. The answer has to be the refusal and not "unknown time zone", which would mean the
  // sources had been searched.
  const std::vector<std::string> names = {"../Europe/Berlin",
                                          "Europe/../Berlin",
                                          "/Europe/Berlin",
                                          "\\Europe\\Berlin",
                                          "a..b",
                                          "..",
                                          "/" + dir.Root() + "/Europe/Berlin"};
  for (const std::string& name : names) {
    EXPECT_EQ(LoadWith(dir.Root(), name), "time: invalid location name") << name;
  }
}

TEST(Loader, ManyNamesFromTheBuiltinArchiveLoadAsFew) {
  // Past a few names the loader searches an index; the results stay the same.
  const FakeEnvironment env;
  Loader loader(Builtin(), "builtin.zip", env);
  // Five lookups a round make fifteen on one loader, enough to cover searches before and after the
  // index exists. The absent and the damaged name are repeated as well, since they must not change
  // their outcome either.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Offset(loader.Load("Europe/Berlin")), "1");
    EXPECT_EQ(Offset(loader.Load("Etc/Plus3")), "3");
    EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "unknown time zone Mars/Olympus");
    EXPECT_NE(Offset(loader.Load("Broken")), Offset(loader.Load("Etc/Plus3")));
  }
  Bytes damaged = Builtin();
  ASSERT_GT(damaged.size(), 22u);
  // A zip archive without a comment ends in a 22-byte record that holds the directory's offset at
  // byte 16; this overwrites the lowest byte of that offset.
  damaged.at(damaged.size() - 22 + 16) = 0xff;  // the directory starts past the end
  Loader broken(damaged, "builtin.zip", env);
  // Repeated so that the damage is reported alike by the first lookups and by the later ones.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Offset(broken.Load("Nowhere")), "corrupt zip file builtin.zip") << i;
  }
}

TEST(Loader, ZoneinfoDirectoryComesBeforeTheBuiltinArchive) {
  TempDir dir;
  WriteFile(dir, "Europe/Berlin", FixedZone(5));
  WriteFile(dir, "Mars/Olympus", FixedZone(7));
  WriteFile(dir, "Mars", FixedZone(8));
  dir.Dir("Area");
  EXPECT_EQ(LoadWith(dir.Root(), "Europe/Berlin"), "5");
  EXPECT_EQ(LoadWith(dir.Root(), "Mars/Olympus"), "7");
  EXPECT_EQ(LoadWith(dir.Root(), "Etc/Plus3"), "3");  // missing there: passed over
  // Here a file stands where the path needs a directory; that counts as missing, not as a failure.
  EXPECT_EQ(LoadWith(dir.Root(), "Mars/Olympus/x"), "unknown time zone Mars/Olympus/x");
  // A directory in place of the zone file is a failure to read, so its message is reported.
  ExpectDirectoryFailure(LoadWith(dir.Root(), "Area"), dir.Root() + "/Area");
  // The explicit length of 14 keeps the zero byte and the x after it. Cut at the zero byte, the
  // name would be Mars/Olympus, which exists here and would wrongly load.
  EXPECT_EQ(LoadWith(dir.Root(), std::string("Mars/Olympus\0x", 14)),
            "unknown time zone " + std::string("Mars/Olympus\0x", 14));
}

TEST(Loader, WindowsDeviceNamesAreNoZoneFiles) {
  TempDir dir;
#ifdef _WIN32
  // Opening them would open the console, a printer port or the like.
  for (const char* name : {"CON", "nul", "Aux.zone", "Etc/COM1", "lpt9", "CONIN$", "prn .x"}) {
    EXPECT_EQ(LoadWith(dir.Root(), name), std::string("unknown time zone ") + name);
  }
#else
  // Elsewhere they are names like any other.
  WriteFile(dir, "CON", FixedZone(4));
  EXPECT_EQ(LoadWith(dir.Root(), "CON"), "4");
#endif
}

TEST(Loader, MissingZoneinfoChangesNothing) {
  TempDir dir;
  // An empty value, a missing directory, a missing archive, and an archive in a missing directory.
  const std::vector<std::string> values = {"", dir.Root() + "/none", dir.Root() + "/none.zip",
                                           dir.Root() + "/none/x.zip"};
  for (const std::string& zoneinfo : values) {
    EXPECT_EQ(LoadWith(zoneinfo, "Etc/Plus3"), "3") << zoneinfo;
    EXPECT_EQ(LoadWith(zoneinfo, "Mars/Olympus"), "unknown time zone Mars/Olympus") << zoneinfo;
  }
  // Here ZONEINFO is not set at all. The temporary environment lives to the end of the full
  // expression, so it outlasts the loader that refers to it.
  EXPECT_EQ(Offset(Loader(Builtin(), "builtin.zip", FakeEnvironment()).Load("Etc/Plus3")), "3");
}

TEST(Loader, NamesMatchByteForByte) {
  // Beside differences in case and blanks, this tries the beginnings of real entry names: "Europe"
  // and "Etc/Plus" must not match the longer names in the archive.
  for (const char* name : {"europe/berlin", "Europe", "Europe/Berlin ", " Europe/Berlin",
                           "Europe/Berlin/", "Etc/Plus"}) {
    EXPECT_EQ(LoadWith("", name), std::string("unknown time zone ") + name);
  }
}

TEST(Loader, ZoneinfoFailuresGiveWayToTheBuiltinArchive) {
  TempDir dir;
  const std::string big = WriteFile(dir, "Mars/Big", {});
  // Resizing gives the file its length without the test having to write that much data.
  std::filesystem::resize_file(big, kMaxZoneFileSize + 1);
  const std::string big_berlin = WriteFile(dir, "Europe/Berlin", {});
  std::filesystem::resize_file(big_berlin, kMaxZoneFileSize + 1);
  const std::string just_fits = WriteFile(dir, "Mars/Fits", {});
  // A file of exactly the limit is still read, so it fails below as malformed and not as too
  // large.
  std::filesystem::resize_file(just_fits, kMaxZoneFileSize);
  WriteFile(dir, "Mars/Junk", kGarbage);
  WriteFile(dir, "Etc/Plus3", kGarbage);

  // The built-in archive has no Mars/Big, so the directory's error stands; it does have
  // Europe/Berlin, so the same failure there is dropped.
  EXPECT_EQ(LoadWith(dir.Root(), "Mars/Big"),
            "time: file " + dir.Root() + "/Mars/Big is too large");
  EXPECT_EQ(LoadWith(dir.Root(), "Europe/Berlin"), "1");
  EXPECT_EQ(LoadWith(dir.Root(), "Mars/Fits"), "malformed time zone information");
  EXPECT_EQ(LoadWith(dir.Root(), "Mars/Junk"), "malformed time zone information");
  EXPECT_EQ(LoadWith(dir.Root(), "Etc/Plus3"), "3");
  // The directory has no such file, so this error comes from the built-in archive, the last
  // source.
  EXPECT_EQ(LoadWith(dir.Root(), "Broken"), "malformed time zone information");
}

TEST(Loader, ZoneinfoArchive) {
  TempDir dir;
  // The third value, 8, is the zip method number for deflate, which the archive reader does not
  // support.
  const std::string zip = WriteFile(dir, "tz.zip",
                                    BuildZip({{"Europe/Berlin", FixedZone(5), 8},
                                              {"Mars/Olympus", FixedZone(7)},
                                              {"Mars/Deflated", FixedZone(7), 8},
                                              {"Mars/Junk", kGarbage}}));
  EXPECT_EQ(LoadWith(zip, "Mars/Olympus"), "7");
  // The deflated entry would have given 5; its failure is dropped because the built-in archive has
  // the zone.
  EXPECT_EQ(LoadWith(zip, "Europe/Berlin"), "1");
  EXPECT_EQ(LoadWith(zip, "Etc/Plus3"), "3");
  EXPECT_EQ(LoadWith(zip, "Mars/Deflated"), "unsupported compression for Mars/Deflated in " + zip);
  EXPECT_EQ(LoadWith(zip, "Mars/Junk"), "malformed time zone information");
  EXPECT_EQ(LoadWith(zip, "Mars/Phobos"), "unknown time zone Mars/Phobos");

  // One loader reads the archive once and serves many names from it.
  FakeEnvironment env{{"ZONEINFO", zip}};
  Loader loader(Builtin(), "builtin.zip", env);
  EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "7");
  std::filesystem::remove(zip);
  // Load does not keep what it finds, so this second lookup searches the archive again and has to
  // work from the bytes already in memory.
  EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "7");
}

TEST(Loader, DamagedZoneinfoArchiveIsCorrupt) {
  TempDir dir;
  const Bytes good = BuildZip({{"Mars/Olympus", FixedZone(7)}});
  // Three kinds of damage: a comment after the end record, the last byte cut off, and no bytes at
  // all. Even the comment, which the zip format allows, counts as corrupt here.
  const std::string commented =
      WriteFile(dir, "commented.zip", BuildZip({{"Mars/Olympus", FixedZone(7)}}, "hi"));
  const std::string cut = WriteFile(dir, "cut.zip", Bytes(good.begin(), good.end() - 1));
  const std::string empty = WriteFile(dir, "empty.zip", {});
  for (const std::string& zip : {commented, cut, empty}) {
    EXPECT_EQ(LoadWith(zip, "Mars/Olympus"), "corrupt zip file " + zip);
    // A corrupt ZONEINFO archive still leaves the built-in zones usable.
    EXPECT_EQ(LoadWith(zip, "Etc/Plus3"), "3");
  }
  // The ending alone makes the value an archive, so the folder is opened as a file and fails.
  dir.Dir("folder.zip");
  ExpectDirectoryFailure(LoadWith(dir.Root() + "/folder.zip", "Mars/Olympus"),
                         dir.Root() + "/folder.zip");
}

TEST(Loader, OnlyALongerValueEndingInZipIsAnArchive) {
  TempDir dir;
  // The ending is matched in lower case only, so "d.ZIP" is a directory.
  WriteFile(dir, "d.ZIP/Mars/Olympus", FixedZone(7));
  WriteFile(dir, ".zip/Mars/Olympus", FixedZone(8));
  EXPECT_EQ(LoadWith(dir.Root() + "/d.ZIP", "Mars/Olympus"), "7");
  // The value has to be exactly the four characters ".zip", with no path before them, so the test
  // works from inside the parent folder.
  const fs::testing::WorkingDir here(dir.Root());
  EXPECT_EQ(LoadWith(".zip", "Mars/Olympus"), "8");
}

TEST(Loader, ReadsZoneinfoOnceAtTheFirstNameThatNeedsIt) {
  TempDir first;
  TempDir second;
  WriteFile(second, "Mars/Olympus", FixedZone(7));
  FakeEnvironment env{{"ZONEINFO", first.Root()}};
  Loader loader(Builtin(), "builtin.zip", env);
  // This first lookup makes the loader read ZONEINFO, which still names the empty directory; the
  // change after it comes too late.
  EXPECT_EQ(Offset(loader.Load("Etc/Plus3")), "3");
  env.Set("ZONEINFO", second.Root());
  EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "unknown time zone Mars/Olympus");
  // One read in total also shows that TZDIR is not asked for when the loader knows no built-in
  // release.
  EXPECT_EQ(env.reads(), 1);
}

TEST(Loader, KeptZoneComesBeforeEveryRuleAndSource) {
  TempDir dir;
  WriteFile(dir, "Mars/Olympus", FixedZone(7));
  FakeEnvironment env{{"ZONEINFO", dir.Root()}};
  Loader loader(Builtin(), "builtin.zip", env);
  // A zone that owns its bytes stays whole through its copies.
  std::expected<Zone, std::string> mars = loader.Load("Mars/Olympus");
  ASSERT_TRUE(mars.has_value());
  // With the file gone, a later 7 can come only from the kept zone.
  std::filesystem::remove_all(dir.Root() + "/Mars");
  loader.Keep("localtime", *mars);
  // Overwriting the original shows that the kept zone does not depend on it.
  mars = Zone();
  loader.Keep("UTC", *loader.Load("Etc/Plus3"));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Offset(loader.Load("localtime")), "7");
    EXPECT_EQ(Offset(loader.Load("UTC")), "3");
  }
  // Keeping a second zone under the same name replaces the first.
  loader.Keep("UTC", Zone());
  EXPECT_EQ(Offset(loader.Load("UTC")), "0");
  // The zone was kept as "localtime" only; under its own name it is looked up again, and its file
  // is gone.
  EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "unknown time zone Mars/Olympus");
}

#ifndef _WIN32  // Windows has no system zone tree

// The built-in release of the tree tests, its links, and a tree beside it:
// Europe/Berlin holds +9, America/New_York +5, and Etc/Plus3 is no zone file.
constexpr std::string_view kRelease = "2026f";
// Each line gives the link first and its target second. Etc/Three leads to a file that is damaged
// in the tree, US/Eastern to a good one.
constexpr std::string_view kLinks = "Etc/Three Etc/Plus3\nUS/Eastern America/New_York\n";

// The offsets differ from the tree's, down to -5 against 5 for New York, so a result names its
// source.
const Bytes& BuiltinWithLinks() {
  static const Bytes zip = BuildZip({{"America/New_York", FixedZone(-5)},
                                     {"Etc/Plus3", FixedZone(3)},
                                     {"Etc/Three", FixedZone(3)},
                                     {"Europe/Berlin", FixedZone(1)},
                                     {"US/Eastern", FixedZone(-5)}});
  return zip;
}

// A zone tree stating a release in its tzdata.zi or +VERSION.
struct Tree {
  explicit Tree(std::string_view zi, std::string_view version = {}) {
    // An empty argument leaves its file out, so a tree can state its release in either file, in
    // both or in neither.
    if (!zi.empty()) WriteFile(dir, "tzdata.zi", Bytes(zi.begin(), zi.end()));
    if (!version.empty()) WriteFile(dir, "+VERSION", Bytes(version.begin(), version.end()));
    WriteFile(dir, "Europe/Berlin", FixedZone(9));
    WriteFile(dir, "America/New_York", FixedZone(5));
    WriteFile(dir, "Mars/Olympus", FixedZone(7));
    WriteFile(dir, "Etc/Plus3", kGarbage);
    WriteFile(dir, "Mars/Junk", kGarbage);
  }
  TempDir dir;
};

Loader TreeLoader(const FakeEnvironment& env) {
  // The loader refers to env, the archive, the release and the links without owning them. The last
  // three have static storage; env belongs to the caller and must outlive the returned loader.
  return Loader(BuiltinDatabase{BuiltinWithLinks(), "builtin.zip", kRelease, kLinks}, env);
}

TEST(Loader, NewerSystemTreeComesBeforeTheBuiltinArchive) {
  struct Case {
    std::string_view zi, version;
    bool newer;
  };
  // An equal release is not newer. In the fifth case tzdata.zi states an older release than
  // +VERSION, and tzdata.zi decides. A tree with no release, or one that cannot be read as such,
  // is not used.
  for (const Case& c : std::vector<Case>{
           {"# version 2027a\n", "", true},
           {"# version 2026g\n", "", true},
           {"", "2027a\n", true},
           {"# version 2026f\n", "", false},
           {"# version 2025b\n", "2027a\n", false},
           {"", "", false},
           {"# version unknown\n", "", false},
       }) {
    const Tree tree(c.zi, c.version);
    const FakeEnvironment env{{"TZDIR", tree.dir.Root()}};
    Loader loader = TreeLoader(env);
    const auto load = [&loader](std::string_view name) { return Offset(loader.Load(name)); };
    const std::string stated = std::string(c.zi) + "/" + std::string(c.version);
    // From the tree, a link name of the built-in release through its zone.
    EXPECT_EQ(load("Europe/Berlin"), c.newer ? "9" : "1") << stated;
    // The tree has no US/Eastern file, so 5 can come only through the link to America/New_York.
    EXPECT_EQ(load("US/Eastern"), c.newer ? "5" : "-5") << stated;
    EXPECT_EQ(load("Mars/Olympus"), c.newer ? "7" : "unknown time zone Mars/Olympus") << stated;
    // A failure in the tree gives way to the built-in archive, also through a link.
    EXPECT_EQ(load("Etc/Plus3"), "3") << stated;
    // In a newer tree the link leads to the damaged Etc/Plus3, and the search then moves on to the
    // built-in entry.
    EXPECT_EQ(load("Etc/Three"), "3") << stated;
    // What the tree cannot give, it lacks: its faults stay out of messages.
    EXPECT_EQ(load("Mars/Junk"), "unknown time zone Mars/Junk") << stated;
    // In the tree this is a folder; the same situation under ZONEINFO would report a read error.
    EXPECT_EQ(load("Europe"), "unknown time zone Europe") << stated;
    EXPECT_EQ(load("Mars/Phobos"), "unknown time zone Mars/Phobos") << stated;
    EXPECT_EQ(load("../Europe/Berlin"), "time: invalid location name") << stated;
  }
}

TEST(Loader, ZoneinfoComesBeforeANewerSystemTree) {
  const Tree tree("# version 2027a\n");
  TempDir zoneinfo;
  WriteFile(zoneinfo, "Europe/Berlin", FixedZone(4));
  WriteFile(zoneinfo, "US/Eastern", kGarbage);
  const FakeEnvironment env{{"TZDIR", tree.dir.Root()}, {"ZONEINFO", zoneinfo.Root()}};
  Loader loader = TreeLoader(env);
  EXPECT_EQ(Offset(loader.Load("Europe/Berlin")), "4");
  // ZONEINFO's file is damaged, so the tree answers through the link and the earlier error is
  // dropped.
  EXPECT_EQ(Offset(loader.Load("US/Eastern")), "5");
  EXPECT_EQ(Offset(loader.Load("Mars/Olympus")), "7");
  // ZONEINFO's failure is reported; the tree's is not.
  zoneinfo.Dir("Mars/Junk");
  EXPECT_EQ(Offset(loader.Load("Mars/Junk")),
            "read " + zoneinfo.Root() + "/Mars/Junk: Is a directory");
}

TEST(Loader, ReadsTheTreesReleaseOnceAtTheFirstNameThatReachesIt) {
  const Tree tree("# version 2027a\n");
  FakeEnvironment env{{"TZDIR", tree.dir.Root()}};
  Loader loader = TreeLoader(env);
  EXPECT_EQ(Offset(loader.Load("UTC")), "0");
  EXPECT_EQ(Offset(loader.Load("a..b")), "time: invalid location name");
  EXPECT_EQ(env.reads(), 0);
  EXPECT_EQ(Offset(loader.Load("Europe/Berlin")), "9");
  EXPECT_EQ(env.reads(), 2);  // ZONEINFO and TZDIR
  // The tree now states no release and TZDIR points elsewhere. The next lookup still gives the
  // tree's 5, because the loader holds on to its first decision and path.
  WriteFile(tree.dir, "tzdata.zi", {'#'});
  env.Set("TZDIR", "/nonexistent");
  EXPECT_EQ(Offset(loader.Load("America/New_York")), "5");
  EXPECT_EQ(env.reads(), 2);

  // Without the built-in release, no tree is weighed, nor TZDIR read.
  FakeEnvironment bare{{"TZDIR", tree.dir.Root()}};
  Loader plain(BuiltinWithLinks(), "builtin.zip", bare);
  EXPECT_EQ(Offset(plain.Load("America/New_York")), "-5");
  // The single read is ZONEINFO's.
  EXPECT_EQ(bare.reads(), 1);
}

#endif

}  // namespace
}  // namespace platform::zone
