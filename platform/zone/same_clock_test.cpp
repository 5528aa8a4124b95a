/*
 * Tests SameClock on zones made from rule texts and on one made from zone file bytes with a single
 * change. Each pair is compared in both orders, since the answer must not depend on which zone
 * comes first.
 */
#include "platform/zone/same_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/zone/posix_rule.h"
#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

// text must be a valid rule: the parsed optional is dereferenced unchecked.
Zone Rule(const std::string& text) { return Zone::FromRule(*ParsePosixRule(text)); }

// One hour east of UTC until 2025-03-01, two from then on.
Zone MovedEastIn2025() {
  // Index 1 selects the second type from the change on; the first type serves before it, and the
  // footer agrees with the second.
  testing::TzifSpec spec;
  spec.times = {testing::Utc(2025, 3, 1)};
  spec.indices = {1};
  spec.types = {{3600, false, "A"}, {7200, false, "B"}};
  spec.footer = "<+02>-2";
  return *Zone::FromOwnedBytes(testing::BuildTzif(spec));
}

TEST(SameClock, OnlyWhereBothSeasonsOfBothPastYearsAgree) {
  const std::string kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
  struct {
    const char* what;
    Zone a, b;
    int year;
    bool same;
  } cases[] = {
      {"one rule, two copies", Rule(kCentralEurope), Rule(kCentralEurope), 2026, true},
      {"summer differs", Rule(kCentralEurope), Rule("<+01>-1"), 2026, false},
      {"winter differs", Rule(kCentralEurope), Rule("<+02>-2"), 2026, false},
      {"a change in the year before", MovedEastIn2025(), Rule("<+01>-1"), 2026, false},
      {"a change after the years compared", MovedEastIn2025(), Rule("<+01>-1"), 2025, true},
      {"UTC against itself", Zone(), Rule("UTC0"), 2026, true},
  };
  // The change of March 2025 shows in July 2025, which year 2026 samples and year 2025 does not.
  for (auto& c : cases) {
    EXPECT_EQ(SameClock(c.a, c.b, c.year), c.same) << c.what;
    EXPECT_EQ(SameClock(c.b, c.a, c.year), c.same) << c.what << ", the other way round";
  }
}

}  // namespace
}  // namespace platform::zone
