#include "data/zoneinfo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
// Each entry of the built-in archive, name and stored bytes, in order.
std::vector<std::pair<std::string, std::string>> Entries() {
  const auto zip = hox::data::BuiltinZoneinfo();
  const auto in_zip = [&zip](std::size_t at, std::size_t size) {
    if (at + size > zip.size()) throw std::out_of_range("past the archive's end");
    return zip.data() + at;
  };
  const auto le = [&](std::size_t at, int bytes) -> std::size_t {
    return Le(in_zip(at, static_cast<std::size_t>(bytes)), bytes);
  };
  const auto text = [&](std::size_t at, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(in_zip(at, size)), size);
  };
  const std::size_t end_record = zip.size() - 22;
  std::size_t at = le(end_record + 16, 4);
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0, n = le(end_record + 10, 2); i < n; ++i) {
    if (le(at, 4) != 0x02014b50u) throw std::runtime_error("no directory record");
    const std::size_t name_size = le(at + 28, 2);
    const std::size_t local = le(at + 42, 4);
    const std::size_t data = local + 30 + le(local + 26, 2) + le(local + 28, 2);
    entries.emplace_back(text(at + 46, name_size), text(data, le(at + 20, 4)));
    at += 46 + name_size + le(at + 30, 2) + le(at + 32, 2);
  }
  return entries;
}

TEST(BuiltinZoneinfo, HoldsEveryNameOfTheReleaseInOrder) {
  std::string names;
  for (const auto& [name, bytes] : Entries()) names += name + "\n";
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

// The link table the program carries is zoneinfo-links.txt, and it says what
// the archive holds: a link's entry is its zone's file, and the names that
// share a file are exactly the names of one zone.
TEST(BuiltinZoneinfo, LinkTableMatchesTheArchive) {
  const std::string text = ReadText(ZONEINFO_LINKS_PATH);
  EXPECT_EQ(hox::data::BuiltinLinks(), text);
  std::map<std::string, std::string> zone_of;  // every link name
  std::istringstream lines(text);
  std::string previous;
  for (std::string name, target; lines >> name >> target;) {
    EXPECT_LT(previous, name) << "not in byte order";
    previous = name;
    zone_of[name] = target;
  }
  ASSERT_FALSE(zone_of.empty());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(zone_of.size()));

  std::map<std::string, std::string> bytes_of;
  std::map<std::string, std::set<std::string>> zones_in_file;
  for (const auto& [name, bytes] : Entries()) {
    bytes_of[name] = bytes;
    const auto link = zone_of.find(name);
    zones_in_file[bytes].insert(link == zone_of.end() ? name : link->second);
  }
  for (const auto& [name, zone] : zone_of) {
    ASSERT_TRUE(bytes_of.contains(name)) << name;
    ASSERT_TRUE(bytes_of.contains(zone)) << name << " -> " << zone;
    EXPECT_FALSE(zone_of.contains(zone)) << name << " -> " << zone << ", itself a link";
    EXPECT_EQ(bytes_of[name], bytes_of[zone]) << name << " -> " << zone;
  }
  for (const auto& [bytes, zones] : zones_in_file) {
    EXPECT_EQ(zones.size(), 1u) << "one file for the zones " << testing::PrintToString(zones);
  }
  EXPECT_EQ(zone_of.at("US/Eastern"), "America/New_York");
}

// The release the program states is the one the archive was built from.
TEST(BuiltinZoneinfo, StatesTheReleaseItWasBuiltFrom) {
  const std::string table = ReadText(DATA_README_PATH);
  const std::string row =
      "| Release | IANA tzdata " + std::string(hox::data::kBuiltinRelease) + ",";
  EXPECT_NE(table.find(row), std::string::npos) << row;
}

}  // namespace
