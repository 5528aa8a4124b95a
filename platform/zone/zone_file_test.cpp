/*
 * Writes files into a temporary tree and reads them back through ReadZoneFile, covering the sizes
 * around its stack buffer, absent paths, a directory and the size limit.
 */
#include "platform/zone/zone_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/zone/test_fixtures.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/system_error.h"
#endif

namespace platform::zone {
namespace {

#ifdef _WIN32
const std::string kIsDirectory = win::SystemMessage(ERROR_INVALID_FUNCTION);
#else
const std::string kIsDirectory = "Is a directory";
#endif

using testing::Bytes;
using testing::WriteFile;

TEST(ReadZoneFile, ReadsFilesWholeOnEitherSideOfTheStackBuffer) {
  const fs::testing::TempTree tree;
  // 4095 bytes leave the buffer short and are returned at once; 4096 fill it, so the size is asked
  // and the second read has nothing left to get; 4097 leave it one byte.
  for (const std::size_t size : {0, 1, 4095, 4096, 4097, 100000}) {
    Bytes data(size);
    // Neighbouring bytes differ by 7 modulo 256, so a shift by one where the two reads meet would
    // show.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + size);
    const std::string path = WriteFile(tree, std::to_string(size), data);
    const auto read = ReadZoneFile(path);
    ASSERT_TRUE(read && *read) << size;
    EXPECT_EQ(**read, data) << size;
  }
}

TEST(ReadZoneFile, PassesOverMissingFilesAndReportsOtherFailures) {
  const fs::testing::TempTree tree;
  tree.Dir("dir");
  EXPECT_EQ(ReadZoneFile(tree.Path("missing")), std::nullopt);
  EXPECT_EQ(ReadZoneFile(tree.Path("missing/below")), std::nullopt);
  EXPECT_EQ(ReadZoneFile(tree.Path("dir")).error(),
            "read " + tree.Path("dir") + ": " + kIsDirectory);
  tree.File("huge");
  std::filesystem::resize_file(tree.Path("huge"), kMaxZoneFileSize + 1);  // sparse: quick
  EXPECT_EQ(ReadZoneFile(tree.Path("huge")).error(),
            "time: file " + tree.Path("huge") + " is too large");
  // The limit itself is accepted; only a size above it is refused.
  std::filesystem::resize_file(tree.Path("huge"), kMaxZoneFileSize);
  const auto at_limit = ReadZoneFile(tree.Path("huge"));
  ASSERT_TRUE(at_limit && *at_limit);
  EXPECT_EQ((*at_limit)->size(), static_cast<std::size_t>(kMaxZoneFileSize));
}

}  // namespace
}  // namespace platform::zone
