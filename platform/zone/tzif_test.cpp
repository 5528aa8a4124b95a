/*
 * Checks which offset a Tzif gives for an instant and which bytes it refuses. A test fills a
 * TzifSpec, BuildTzif turns it into bytes, and the parsed Tzif is asked about instants around the
 * transitions and beyond them. The bytes must live as long as the Tzif, which reads them in place.
 * The damage tests instead patch or cut one good file.
 */
#include "platform/zone/tzif.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/zone/test_fixtures.h"

namespace platform::zone {
namespace {

using testing::BuildTzif;
using testing::Bytes;
using testing::TzifSpec;

// LMT +0:53:28 until 1893, then CET with summer time in 1916, as Berlin;
// after 1996 the footer rule.
TzifSpec BerlinLike() {
  TzifSpec spec;
  // The indices below pick 3600, 7200, 3600, 7200 from this list. No transition uses type 0, so it
  // holds before the first one.
  spec.types = {{3208, false}, {7200, true}, {3600, false}};
  spec.times = {-2422054408, -1693706400, -1680483600, 828234000};
  spec.indices = {2, 1, 2, 1};
  // The last transition goes to 7200 while this rule gives 3600 in winter, so a winter date tells
  // the two apart.
  spec.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return spec;
}

// The result points into data, so the caller must keep those bytes. A failed parse fails the test
// but returns UTC, so the caller can go on.
Tzif Parse(const Bytes& data) {
  std::expected<Tzif, std::string> tzif = Tzif::Parse(data);
  EXPECT_TRUE(tzif) << tzif.error();
  return tzif ? *tzif : Tzif();
}

TEST(Tzif, ReadsTheSixtyFourBitBlockAndTheFooter) {
  for (char version : {'2', '3'}) {
    const Bytes data = BuildTzif([&] {
      TzifSpec spec = BerlinLike();
      spec.version = version;
      return spec;
    }());
    Tzif tzif = Parse(data);
    EXPECT_EQ(tzif.OffsetAt(-5000000000), 3208);  // before 1893: local mean time
    // The first transition lies below -2^31 = -2147483648, so only 64-bit times can hold it.
    EXPECT_EQ(tzif.OffsetAt(-2422054409), 3208);
    EXPECT_EQ(tzif.OffsetAt(-2422054408), 3600);
    EXPECT_EQ(tzif.OffsetAt(-1693706400), 7200);
    EXPECT_EQ(tzif.OffsetAt(-1680483601), 7200);
    EXPECT_EQ(tzif.OffsetAt(-1680483600), 3600);
    EXPECT_EQ(tzif.OffsetAt(828234000), 7200);   // the last transition
    EXPECT_EQ(tzif.OffsetAt(1719792000), 7200);  // 2024-07-01, by the footer
    EXPECT_EQ(tzif.OffsetAt(1704067200), 3600);  // 2024-01-01
  }
}

TEST(Tzif, ReadsVersionOneFilesWithoutAFooter) {
  TzifSpec spec = BerlinLike();
  spec.version = 0;
  spec.footer.clear();
  spec.times.front() = -2147483648;  // the 32-bit times start at 1901
  const Bytes data = BuildTzif(spec);
  Tzif tzif = Parse(data);
  EXPECT_EQ(tzif.OffsetAt(-2147483649), 3208);
  EXPECT_EQ(tzif.OffsetAt(-1693706400), 7200);
  EXPECT_EQ(tzif.OffsetAt(1719792000), 7200);  // the last type holds for ever
}

TEST(Tzif, EmptyFooterKeepsTheLastType) {
  TzifSpec spec = BerlinLike();
  spec.footer.clear();
  // The footer would give 3600 on this winter day. The temporary bytes live until the whole
  // expression ends, so the Tzif can still read them.
  EXPECT_EQ(Parse(BuildTzif(spec)).OffsetAt(1704067200), 7200);
}

TEST(Tzif, LastTransitionAtTheEndOfTime) {
  TzifSpec spec = BerlinLike();
  // No instant lies above INT64_MAX, so adding one to the last time would overflow. The footer's
  // 18000 differs from the last type's 7200.
  spec.times.back() = INT64_MAX;
  spec.footer = "<+05>-5";
  const Bytes data = BuildTzif(spec);
  Tzif tzif = Parse(data);
  EXPECT_EQ(tzif.OffsetAt(INT64_MAX), 18000);
  EXPECT_EQ(tzif.OffsetAt(INT64_MAX - 1), 3600);
}

// Ojinaga's last transition (2022-10-30 08:00 UTC) is to CST, but its rule
// already says CDT there: the rule decides from that very instant on.
TEST(Tzif, TheRuleDecidesFromTheLastTransitionOn) {
  constexpr std::int64_t kLast = 1667116800;
  TzifSpec spec;
  spec.types = {
      {-25060, false, "LMT"}, {-21600, true, "MDT"}, {-21600, false, "CST"}, {-18000, true, "CDT"}};
  spec.times = {-1514739600, 1648972800, kLast};
  spec.indices = {2, 1, 2};
  spec.footer = "CST6CDT,M3.2.0,M11.1.0";
  const Bytes data = BuildTzif(spec);  // the Tzif reads it in place
  Tzif tzif = Parse(data);
  EXPECT_EQ(tzif.OffsetAt(kLast - 1), -21600);
  // The last transition names type 2, which has -21600, and none names type 3; so -18000 can come
  // only from the rule.
  EXPECT_EQ(tzif.OffsetAt(kLast), -18000);
  // Asked again after an answer from beyond kLast: the remembered period must not serve an instant
  // before it.
  EXPECT_EQ(tzif.OffsetAt(kLast - 1), -21600);
  EXPECT_EQ(tzif.OffsetAt(1667721600), -21600);  // 2022-11-06 08:00 UTC, the rule's end of summer
}

TEST(Tzif, NoTransitionsMeansTheFooterOrElseTypeZero) {
  TzifSpec spec;
  spec.types = {{-36000, false}};
  // POSIX counts west as positive, so -5:45 is 5 * 3600 + 45 * 60 = 20700 east.
  spec.footer = "<+0545>-5:45";
  EXPECT_EQ(Parse(BuildTzif(spec)).OffsetAt(0), 20700);
  spec.footer.clear();
  EXPECT_EQ(Parse(BuildTzif(spec)).OffsetAt(0), -36000);
}

TEST(Tzif, SkipsLeapSecondRecords) {
  TzifSpec spec = BerlinLike();
  spec.leaps = 3;
  EXPECT_EQ(Parse(BuildTzif(spec)).OffsetAt(1719792000), 7200);
}

TEST(Tzif, PicksTheTypeBeforeTheFirstTransitionAsTheReferenceCodeDoes) {
  struct Case {
    const char* what;
    std::vector<testing::TzifType> types;
    std::vector<std::uint8_t> indices;
    std::int32_t want;
  };
  // In the second case a transition uses type 0, so it does not win outright; the first transition
  // leads to type 3 (dst), and going down from there type 2, 300, comes before type 0. In the
  // fourth the first transition leads to 300, yet the file's first standard type, 200, is taken.
  const Case cases[] = {
      {"type 0 unused", {{100, false}, {200, false}, {300, true}}, {1, 2, 1}, 100},
      {"first leads to dst: nearest std before it",
       {{100, false}, {200, true}, {300, false}, {400, true}},
       {3, 0, 3},
       300},
      {"first leads to dst, no std before it: first std of the file",
       {{100, true}, {200, false}},
       {0, 1},
       200},
      {"first leads to std: first std of the file",
       {{100, true}, {200, false}, {300, false}},
       {2, 0},
       200},
      {"no std type at all: type 0", {{100, true}, {200, true}}, {1, 0}, 100},
  };
  for (const Case& c : cases) {
    TzifSpec spec;
    spec.types = c.types;
    spec.indices = c.indices;
    for (std::size_t i = 0; i < c.indices.size(); ++i) spec.times.push_back(1000 * (i + 1));
    EXPECT_EQ(Parse(BuildTzif(spec)).OffsetAt(0), c.want) << c.what;
  }
}

TEST(Tzif, RefusesMalformedData) {
  const Bytes good = BuildTzif(BerlinLike());
  // The 64-bit header starts after the 32-bit stub block.
  const std::size_t v1_block = 44 + 6 + 1 + 2;
  const std::size_t header = v1_block;
  const std::size_t times = header + 44;
  const std::size_t indices = times + 4 * 8;
  const std::size_t types = indices + 4;
  auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    Bytes data = good;
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    return data;
  };
  // The six big-endian counts start at byte 20 of a header: UT indicators, standard indicators,
  // leap seconds, transitions, types, name bytes. So which 3 in the second header is byte 53 + 20
  // + 12 = 85.
  auto count = [&](std::size_t header_at, int which, std::uint32_t value) {
    return with(header_at + 20 + 4 * which,
                {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                 static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
  };
  struct Case {
    const char* what;
    Bytes data;
  };
  Bytes no_newline = good;
  no_newline.resize(good.size() - 1);
  Bytes bad_footer = good;
  bad_footer.insert(bad_footer.end() - 1, 'x');
  // With three types, 3 is the first bad index. 0x80 as top byte puts the third time far before
  // the second. The repeated time's eight bytes are -2422054408, the first time.
  const Case cases[] = {
      {"empty", {}},
      {"bad magic", with(0, {'T', 'Z', 'i', 'g'})},
      {"version 4", with(4, {'4'})},
      {"second header's magic", with(header, {'X'})},
      {"no types", count(header, 4, 0)},
      {"no designation bytes", count(header, 5, 0)},
      {"standard indicators neither 0 nor the type count", count(header, 1, 2)},
      {"UT indicators neither 0 nor the type count", count(header, 0, 1)},
      {"more transitions than bytes", count(header, 3, 0xffffffff)},
      {"more leap seconds than bytes", count(header, 2, 0x10000000)},
      {"32-bit block longer than the file", count(0, 3, 1000)},
      {"type index out of range", with(indices + 1, {3})},
      {"times out of order", with(times + 8 * 2, {0x80})},
      {"repeated time", with(times + 8, {0xff, 0xff, 0xff, 0xff, 0x6f, 0xa2, 0x61, 0xf8})},
      {"offset -2^31", with(types, {0x80, 0, 0, 0})},
      {"daylight flag not 0 or 1", with(types + 4, {2})},
      {"designation index out of range", with(types + 5, {3})},
      {"footer without closing newline", no_newline},
      {"footer that is no rule", bad_footer},
  };
  for (const Case& c : cases) {
    const std::expected<Tzif, std::string> tzif = Tzif::Parse(c.data);
    ASSERT_FALSE(tzif) << c.what;
    EXPECT_EQ(tzif.error(), "malformed time zone information") << c.what;
  }
  // Cut anywhere before the footer's newline, the data is refused.
  for (std::size_t size = 0; size + 1 < good.size(); ++size) {
    EXPECT_FALSE(Tzif::Parse(std::span(good).first(size))) << size;
  }
}

TEST(Tzif, SurvivesAnyOneDamagedByte) {
  // The sanitizers watch this test: no read outside the data, whatever it says.
  const Bytes good = BuildTzif(BerlinLike());
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      Bytes data = good;
      data[i] = value;
      if (std::expected<Tzif, std::string> tzif = Tzif::Parse(data)) {
        // Some damage still parses, such as a changed offset, and the lookups must then stay
        // inside data too. The instants lie before, between, at and after the transitions.
        for (std::int64_t t : {-5000000000LL, 0LL, 828234000LL, 1719792000LL})
          (void)tzif->OffsetAt(t);
      }
    }
  }
}

}  // namespace
}  // namespace platform::zone
