/*
 * Runs tables of plain strings through the two functions that work on text alone, so none of the
 * paths has to exist on the machine. Each case names its input in the failure message.
 */
#include "tzlookup/zoneinfo_name.h"

#include <gtest/gtest.h>

namespace hox::tzlookup {
namespace {

// The climbing cases depend on cleaning: "../../lib/Europe/Berlin" still starts with "../"
// afterwards and is refused, while "America/../Asia/Tokyo" shrinks to a name inside the tree.
TEST(NameInZoneinfo, TakesWhatFollowsTheLastZoneinfoElement) {
  const struct {
    const char* path;
    // An optional keeps "no name" apart from an empty name, which would be a different result.
    std::optional<std::string> name;
  } cases[] = {
      {"/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
      {"/usr/share/zoneinfo/America/Argentina/Buenos_Aires", "America/Argentina/Buenos_Aires"},
      {"/usr/share/zoneinfo/UTC", "UTC"},
      {"../usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"/a/zoneinfo/b/zoneinfo/Europe/Paris", "Europe/Paris"},
      {"/usr/share/zoneinfo//Europe/./Berlin", "Europe/Berlin"},
      {"/usr/share/zoneinfo/America/../Asia/Tokyo", "Asia/Tokyo"},
      // The last element counts, even where a climb leaves it again.
      {"/usr/share/zoneinfo/../zoneinfo/Europe/Berlin", "Europe/Berlin"},
      {"/usr/share/zoneinfo/../../lib/Europe/Berlin", std::nullopt},
      {"/usr/share/zoneinfo/Europe/..", std::nullopt},
      // Only a whole element named zoneinfo.
      {"/usr/share/myzoneinfo/Europe/Berlin", std::nullopt},
      {"/usr/share/zoneinfo-2024/Europe/Berlin", std::nullopt},
      {"/usr/share/zoneinfo-new/zoneinfo/Europe/Berlin", "Europe/Berlin"},
      {"/opt/tz/Europe/Berlin", std::nullopt},
      {"/usr/share/zoneinfo", std::nullopt},
      {"/usr/share/zoneinfo/", std::nullopt},
      {"zoneinfo", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NameInZoneinfo(c.path), c.name) << c.path;
}

// The function returns at the first folder that matches, so "posix/right/UTC" keeps its "right/".
// "posixrules" fails for want of the slash, and "posix/" because nothing follows it.
TEST(CivilZoneName, DropsOnePosixOrRightFolder) {
  const struct {
    const char* name;
    std::optional<std::string_view> zone;
  } cases[] = {
      {"posix/Europe/Berlin", "Europe/Berlin"},
      {"right/Africa/Casablanca", "Africa/Casablanca"},
      {"right/UTC", "UTC"},
      {"posix/right/UTC", "right/UTC"},
      {"Europe/Berlin", std::nullopt},
      {"posix/", std::nullopt},
      {"posixrules", std::nullopt},
      {"Posix/UTC", std::nullopt},
      {"zoneinfo/posix/UTC", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CivilZoneName(c.name), c.zone) << c.name;
}

}  // namespace
}  // namespace hox::tzlookup
