/*
 * Checks the two ways to find an entry in a zip archive: FindZipEntry, which walks the directory
 * for each name, and ZipIndex, which reads the directory once and then searches it. BuildZip makes
 * small archives, which the tests search whole, cut short or with one byte changed. Both ways must
 * give the same results on good archives and name the archive's path when it is corrupt.
 */
#include "platform/zone/zip_reader.h"

#include <gtest/gtest.h>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using testing::BuildZip;
using testing::Bytes;

// Folds the three outcomes into one string, so that one comparison covers them. An empty entry
// gives "", which differs from "not found".
std::string Found(
    const std::expected<std::optional<std::span<const std::uint8_t>>, std::string>& r) {
  if (!r) return "error: " + r.error();
  if (!*r) return "not found";
  return std::string((*r)->begin(), (*r)->end());
}

TEST(FindZipEntry, MatchesNamesByteForByte) {
  const Bytes zip = BuildZip({{"Europe/Berlin", {'b', 'e'}},
                              {"Europe/Berlinx", {'x'}},
                              {"Europe/Paris", {}},
                              {"US/Eastern", {'u', 's'}}});
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"Europe/Berlin", "be"},
      {"Europe/Berlinx", "x"},
      {"US/Eastern", "us"},
      {"Europe/Paris", ""},
      {"europe/berlin", "not found"},
      {"Europe/Berli", "not found"},
      {"Europe/Berlin ", "not found"},
      {"Europe", "not found"},
      {"", "not found"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(FindZipEntry(zip, c.name, "z.zip")), c.want) << c.name;
}

TEST(FindZipEntry, RefusesCompressedEntriesItIsAskedFor) {
  const Bytes zip = BuildZip({{"A", {'a'}, 8}, {"B", {'b'}}});
  EXPECT_EQ(Found(FindZipEntry(zip, "A", "/tmp/z.zip")),
            "error: unsupported compression for A in /tmp/z.zip");
  // The method is checked only in the record whose name matches, so A does not stand in the way of
  // B.
  EXPECT_EQ(Found(FindZipEntry(zip, "B", "/tmp/z.zip")), "b");
}

TEST(FindZipEntry, ReportsAnArchiveWithACommentOrCutShortAsCorrupt) {
  const Bytes zip = BuildZip({{"A", {'a'}}, {"B", {'b'}}});
  // The end record is looked for only in the last 22 bytes; a comment after it moves it out of
  // that place.
  EXPECT_EQ(Found(FindZipEntry(BuildZip({{"A", {'a'}}}, "hi"), "A", "z.zip")),
            "error: corrupt zip file z.zip");
  for (std::size_t size = 0; size < zip.size(); ++size) {
    const Bytes cut(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(Found(FindZipEntry(cut, "B", "z.zip")), "error: corrupt zip file z.zip") << size;
  }
}

TEST(FindZipEntry, ChecksEveryOffsetAndLength) {
  const Bytes zip = BuildZip({{"A", {'a'}}, {"B", {'b', 'b'}}});
  // Any one byte changed gives the entry, no entry, or an error; it never
  // reads outside the archive (the sanitizers watch this test).
  for (std::size_t i = 0; i < zip.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      Bytes damaged = zip;
      damaged[i] = value;
      (void)FindZipEntry(damaged, "B", "z.zip");
    }
  }
  const std::size_t end = zip.size() - 22;
  Bytes bad_directory = zip;
  bad_directory[end + 16] = 0xff;  // directory offset past the end
  EXPECT_EQ(Found(FindZipEntry(bad_directory, "A", "z.zip")), "error: corrupt zip file z.zip");
  Bytes long_name = zip;
  // The last record starts 22 + 47 bytes before the end: the end record, then a 46-byte header
  // with a one-byte name. Byte 28 is the low byte of the name's length, now 255.
  long_name[zip.size() - 22 - 47 + 28] = 0xff;  // the last record's name runs past the end
  // C is in no record, so the walk must reach the damaged last one; a search for A would return
  // before it.
  EXPECT_EQ(Found(FindZipEntry(long_name, "C", "z.zip")), "error: corrupt zip file z.zip");
}

TEST(ZipIndex, FindsWhatTheWalkFindsInAnyOrder) {
  const Bytes sorted = BuildZip({{"Europe/Berlin", {'b', 'e'}},
                                 {"Europe/Berlinx", {'x'}},
                                 {"Europe/Paris", {}},
                                 {"US/Eastern", {'u', 's'}},
                                 {"Zulu", {'z'}, 8}});
  // Halving for Zulu looks at records 2 and 4, finds both names smaller and ends past the last
  // record. Only the walk afterwards finds it, in record 0.
  const Bytes unsorted = BuildZip({{"Zulu", {'z'}, 8},
                                   {"US/Eastern", {'u', 's'}},
                                   {"Europe/Berlinx", {'x'}},
                                   {"Europe/Paris", {}},
                                   {"Europe/Berlin", {'b', 'e'}}});
  const char* names[] = {"Europe/Berlin", "Europe/Berlinx", "Europe/Paris", "US/Eastern", "Zulu",
                         "europe/berlin", "Europe/Berli",   "Europe",       "",           "Zz"};
  for (const Bytes* zip : {&sorted, &unsorted}) {
    const std::expected<ZipIndex, std::string> index = ZipIndex::Read(*zip, "z.zip");
    ASSERT_TRUE(index) << index.error();
    for (const char* name : names) {
      // Errors are compared too: Zulu must be refused as compressed both ways. The names are
      // distinct, since for duplicates the two searches may differ.
      EXPECT_EQ(Found(index->Find(name)), Found(FindZipEntry(*zip, name, "z.zip"))) << name;
    }
  }
  const Bytes empty = BuildZip({});
  ASSERT_TRUE(ZipIndex::Read(empty, "z.zip"));
  EXPECT_EQ(Found(ZipIndex::Read(empty, "z.zip")->Find("A")), "not found");
}

TEST(ZipIndex, RefusesAnyDamagedDirectory) {
  const Bytes zip = BuildZip({{"A", {'a'}}, {"B", {'b', 'b'}}});
  EXPECT_EQ(ZipIndex::Read(BuildZip({{"A", {'a'}}}, "hi"), "z.zip").error(),
            "corrupt zip file z.zip");
  for (std::size_t size = 0; size < zip.size(); ++size) {
    const Bytes cut(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(size));
    const auto index = ZipIndex::Read(cut, "z.zip");
    // The cut may show in Read or only in Find; either will do, with the same message.
    if (index) {
      EXPECT_EQ(Found(index->Find("B")), "error: corrupt zip file z.zip") << size;
    } else {
      EXPECT_EQ(index.error(), "corrupt zip file z.zip") << size;
    }
  }
  Bytes long_name = zip;
  long_name[zip.size() - 22 - 47 + 28] = 0xff;  // the last record's name runs past the end
  // Read checks the whole directory, so it fails with no name asked for.
  EXPECT_FALSE(ZipIndex::Read(long_name, "z.zip"));
  // Any one byte changed never makes it read outside the archive.
  for (std::size_t i = 0; i < zip.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      Bytes damaged = zip;
      damaged[i] = value;
      // Read does not look at local headers, so damage there gets past it and is left for Find to
      // check. The index points into damaged, which outlives it here.
      if (const auto index = ZipIndex::Read(damaged, "z.zip")) (void)index->Find("B");
    }
  }
}

}  // namespace
}  // namespace platform::zone
