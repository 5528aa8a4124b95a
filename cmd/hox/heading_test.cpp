/*
 * Runs Heading over zone names paired with their final elements, covering both separators, mixed
 * separators, drive prefixes and names that leave nothing.
 */
#include "cmd/hox/heading.h"

#include <gtest/gtest.h>

namespace hox::cmd {
namespace {

TEST(Heading, IsTheFinalElementOfTheZoneName) {
  struct Case {
    std::string_view zone, heading;
  } cases[] = {
      {"America/Argentina/Buenos_Aires", "Buenos_Aires"},
      {"UTC", "UTC"},
      {"Etc\\UTC", "UTC"},
      {"Etc/GMT+5", "GMT+5"},
      {"a\\b/c", "c"},
      {"a/b\\c", "c"},
      {"C:UTC", "UTC"},
      {"C:\\zones\\Tokyo", "Tokyo"},
      {"C:", ""},
      {"", ""},
      {"Etc/", ""},
      {":x/y", "y"},  // a colon elsewhere is no drive designator
      {"ab:c", "ab:c"},
  };
  // All rows share this line, so the streamed zone tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(Heading(c.zone), c.heading) << c.zone;
}

}  // namespace
}  // namespace hox::cmd
