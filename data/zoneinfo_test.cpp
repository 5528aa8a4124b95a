#include "data/zoneinfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BuiltinZoneinfo, IsTheWholeZipArchive) {
  auto zip = hox::data::BuiltinZoneinfo();
  ASSERT_GT(zip.size(), 22u);
  EXPECT_EQ(0, std::memcmp(zip.data(), "PK\3\4", 4));
  // A zip archive without a comment ends with its 22-byte end record.
  EXPECT_EQ(0, std::memcmp(zip.data() + zip.size() - 22, "PK\5\6", 4));
}

}  // namespace
