#include "data/zoneinfo.h"

#include <gtest/gtest.h>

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

TEST(BuiltinZoneinfo, IsTheWholeZipArchive) {
  auto zip = hox::data::BuiltinZoneinfo();
  ASSERT_GT(zip.size(), 22u);
  EXPECT_EQ(0, std::memcmp(zip.data(), "PK\3\4", 4));
  // A zip archive without a comment ends with its 22-byte end record.
  EXPECT_EQ(0, std::memcmp(zip.data() + zip.size() - 22, "PK\5\6", 4));
}

// The supported list is checked against zone-names.txt; this ties that file to
// what the archive really holds, entry for entry and in order.
TEST(BuiltinZoneinfo, HoldsExactlyTheListedNamesInOrder) {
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
  std::ifstream listed(ZONE_NAMES_PATH, std::ios::binary);
  std::stringstream text;
  text << listed.rdbuf();
  EXPECT_EQ(names, text.str());
}

}  // namespace
