#include "tzlist/tzlist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace hox::tzlist {
namespace {

// The names hox was made with, one a line. The built-in archive holds these
// and whatever else the release has; the list stays these.
std::string SupportedNames() {
  std::ifstream in(ZONE_NAMES_PATH, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Timezones, AreTheSupportedNamesEachOnALine) {
  EXPECT_EQ(Timezones.Text(), SupportedNames());
  EXPECT_EQ(Timezones.Text().size(), 9084u);
}

TEST(Timezones, IterateAsLinesInStrictByteOrder) {
  std::string joined;
  std::string_view previous;
  std::size_t count = 0;
  for (const std::string_view name : Timezones) {
    EXPECT_EQ(name, Timezones[count]);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\n'), std::string_view::npos);
    if (count > 0) {
      EXPECT_LT(previous, name);
    }
    previous = name;
    joined.append(name).push_back('\n');
    ++count;
  }
  EXPECT_EQ(count, Timezones.size());
  EXPECT_EQ(joined, Timezones.Text());
  EXPECT_EQ(Timezones[0], "Africa/Abidjan");
  EXPECT_EQ(Timezones[596], "Zulu");
}

}  // namespace
}  // namespace hox::tzlist
