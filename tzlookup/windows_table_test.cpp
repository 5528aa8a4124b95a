/*
 * Checks the fixed table and the search over it. The first test establishes the strict key order
 * that the binary search in Find depends on, the second that the zone names load from the built-in
 * database, and the third what Find returns for whole keys, near misses and each table entry.
 */
#include "tzlookup/windows_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/zoneinfo.h"
#include "platform/env/testing/fake_environment.h"
#include "platform/zone/loader.h"

namespace hox::tzlookup {
namespace {

TEST(WindowsTimezones, HoldsDistinctSortedKeysAndDistinctZones) {
  const auto& keys = windowsTimezones.keys;
  const auto& zones = windowsTimezones.zones;
  // A set drops repeats, so 139 entries mean 139 different names.
  EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), 139u);
  EXPECT_EQ(std::set<std::string_view>(zones.begin(), zones.end()).size(), 139u);
  // Less-than also rules out equal neighbours. Find discards half the keys at each step, so one
  // key out of order could hide others.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    EXPECT_LT(keys[i - 1], keys[i]) << "byte order broken at " << i;
  }
  // The other 14 end differently, such as "UTC" or "Central Standard Time (Mexico)".
  EXPECT_EQ(
      std::ranges::count_if(keys, [](std::string_view k) { return k.ends_with(" Standard Time"); }),
      125);
  EXPECT_EQ(keys[0], "AUS Central Standard Time");
  EXPECT_EQ(keys[keys.size() - 1], "Yukon Standard Time");
}

TEST(WindowsTimezones, MapsOnlyToZonesOfTheBuiltInDatabase) {
  // Holds no variables, so no ZONEINFO setting can supply a zone.
  const platform::env::testing::FakeEnvironment no_zoneinfo;
  platform::zone::Loader loader(data::BuiltinZoneinfo(), "built in", no_zoneinfo);
  for (std::string_view zone : windowsTimezones.zones) {
    const auto loaded = loader.Load(zone);
    EXPECT_TRUE(loaded.has_value()) << zone << ": " << loaded.error();
  }
}

TEST(WindowsTimezones, FindMatchesWholeKeysExactly) {
  struct Case {
    std::string_view key, zone;
  } cases[] = {
      {"W. Europe Standard Time", "Europe/Berlin"},
      {"AUS Central Standard Time", "Australia/Darwin"},
      {"Yukon Standard Time", "America/Whitehorse"},
      {"UTC", "Etc/UTC"},
      {"UTC+12", "Etc/GMT-12"},
      {"UTC-02", "Etc/GMT+2"},
      {"Dateline Standard Time", "Etc/GMT+12"},
      {"Central Standard Time (Mexico)", "America/Mexico_City"},
      {"Central Standard Time", "America/Chicago"},
      {"India Standard Time", "Asia/Calcutta"},
      {"Mountain Standard Time (Mexico)", "America/Mazatlan"},
      {"Central Asia Standard Time", "Asia/Bishkek"},
      {"w. europe standard time", ""},
      {"W. Europe Standard Time ", ""},
      {"W. Europe", ""},
      {"W. Europe Standard Tim", ""},
      {"", ""},
      {"zzz", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(windowsTimezones.Find(c.key), c.zone) << c.key;
  // Looking up each key reaches both ends of the search range as well as its middle.
  for (std::size_t i = 0; i < kWindowsTimezoneCount; ++i) {
    EXPECT_EQ(windowsTimezones.Find(windowsTimezones.keys[i]), windowsTimezones.zones[i]);
  }
}

}  // namespace
}  // namespace hox::tzlookup
