#include "data/zoneinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::uint32_t Le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BuiltinZoneinfo, IsTheWholeZipArchive) {
  auto zip = hox::data::BuiltinZoneinfo();
  ASSERT_GT(zip.size(), 22u);
  EXPECT_EQ(0, std::memcmp(zip.data(), "PK\3\4", 4));
  // A zip archive without a comment ends with its 22-byte end record.
  EXPECT_EQ(0, std::memcmp(zip.data() + zip.size() - 22, "PK\5\6", 4));
}

// zoneinfo-names.txt, every name of the release, is what the archive really
// holds, entry for entry and in order; the names hox was made with, which
// list mode prints, are all among them.
TEST(BuiltinZoneinfo, HoldsEveryNameOfTheReleaseInOrder) {
  const auto zip = hox::data::BuiltinZoneinfo();
  const std::uint8_t* end_record = zip.data() + zip.size() - 22;
  std::size_t at = Le(end_record + 16, 4);
  std::string names;
  for (std::uint32_t i = 0, n = Le(end_record + 10, 2); i < n; ++i) {
    ASSERT_LE(at + 46, zip.size());
    ASSERT_EQ(Le(zip.data() + at, 4), 0x02014b50u) << "directory record " << i;
    const std::size_t name_size = Le(zip.data() + at + 28, 2);
    names.append(reinterpret_cast<const char*>(zip.data() + at + 46), name_size).push_back('\n');
    at += 46 + name_size + Le(zip.data() + at + 30, 2) + Le(zip.data() + at + 32, 2);
  }
  EXPECT_EQ(names, ReadText(ZONEINFO_NAMES_PATH));
  const std::string held = "\n" + names;  // every name between line feeds

  const std::string supported = ReadText(ZONE_NAMES_PATH);
  EXPECT_EQ(std::count(supported.begin(), supported.end(), '\n'), 597);
  std::istringstream lines(supported);
  for (std::string name; std::getline(lines, name);) {
    EXPECT_NE(held.find("\n" + name + "\n"), std::string::npos) << name;
  }
  // Added in 2025b, after the supported list was made.
  EXPECT_NE(held.find("\nAmerica/Coyhaique\n"), std::string::npos);
}

// The release the program states is the one the archive was built from.
TEST(BuiltinZoneinfo, StatesTheReleaseItWasBuiltFrom) {
  const std::string table = ReadText(DATA_README_PATH);
  const std::string row = "| Release | IANA tzdata " + std::string(hox::data::kBuiltinRelease) + ",";
  EXPECT_NE(table.find(row), std::string::npos) << row;
}

}  // namespace
