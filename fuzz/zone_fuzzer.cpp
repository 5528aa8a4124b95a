// Zone data from bytes, wall time in such a zone, and the POSIX TZ rule
// parser. The input is
//
//   n (1 byte), n % 8 instants (8 bytes each, little-endian), then the rest:
//   zone file bytes ("TZif2...") or a rule text ("CET-1CEST,M3.5.0,M10.5.0/3")
//
// and the rest is tried as both. A zone must answer every instant as a fresh
// copy of it does (it remembers its last period); a rule's period around an
// instant must hold the instant and keep the offset from end to end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/zone/civil.h"
#include "platform/zone/posix_rule.h"
#include "platform/zone/wall_time.h"
#include "platform/zone/zone.h"

namespace {

using platform::zone::CivilTime;
using platform::zone::PosixRule;
using platform::zone::Zone;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Wall time is checked where a date's year fits an int (beyond, the year
// wraps by design); the program's instants lie within years 0 to 9999.
constexpr std::int64_t kWallLimit = std::int64_t{1} << 55;  // about 10^9 years

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

std::int64_t LoadLe64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<std::int64_t>(v);
}

// The instants the input names, each with its neighbours, and the edges that
// every zone must answer.
std::vector<std::int64_t> Instants(std::span<const std::uint8_t>& data) {
  std::vector<std::int64_t> out = {0,          kMin,        kMax, -(std::int64_t{1} << 31),
                                   1704067200, 253402300799};  // 1970, ends, 1901, 2024, 9999-12-31
  if (data.empty()) return out;
  std::size_t n = data[0] % 8;
  data = data.subspan(1);
  for (; n > 0 && data.size() >= 8; --n, data = data.subspan(8)) {
    const std::int64_t t = LoadLe64(data.data());
    out.push_back(t);
    if (t != kMin) out.push_back(t - 1);
    if (t != kMax) out.push_back(t + 1);
  }
  return out;
}

void CheckWallClock(Zone& zone, std::int64_t t) {
  if (t < -kWallLimit || t > kWallLimit) return;
  const CivilTime c = platform::zone::WallClockAt(zone, t);
  Check(c.date.month >= 1 && c.date.month <= 12, "month 1-12");
  Check(c.date.day >= 1 && c.date.day <= platform::zone::DaysInMonth(c.date.year, c.date.month),
        "day within the month");
  Check(c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 &&
            c.second < 60,
        "time of day");
  const platform::zone::ClockReading reading = platform::zone::ReadClock(zone, t);
  Check(reading.hour == c.hour && reading.minute == c.minute, "the clock reads the wall clock");
  (void)platform::zone::ResolveWallTime(zone, c);

  // A wall time with any int year, as a date typed by hand would give.
  const auto bits = static_cast<std::uint64_t>(t);
  CivilTime wall;
  wall.date.year = static_cast<int>(static_cast<std::int32_t>(bits));
  wall.date.month = static_cast<int>(bits >> 32 & 0xF) % 12 + 1;
  wall.date.day = static_cast<int>(bits >> 36 & 0x1F) %
                      platform::zone::DaysInMonth(wall.date.year, wall.date.month) +
                  1;
  wall.hour = static_cast<int>(bits >> 41 & 0x1F) % 24;
  wall.minute = static_cast<int>(bits >> 46 & 0x3F) % 60;
  wall.second = static_cast<int>(bits >> 52 & 0x3F) % 60;
  (void)platform::zone::ResolveWallTime(zone, wall);
}

void CheckZone(std::span<const std::uint8_t> bytes, const std::vector<std::int64_t>& instants) {
  auto zone = Zone::FromBytes(bytes);
  if (!zone) {
    Check(zone.error() == "malformed time zone information", "the one message");
    return;
  }
  for (const std::int64_t t : instants) {
    auto fresh = Zone::FromBytes(bytes);
    Check(fresh.has_value(), "the same bytes load again");
    Check(zone->OffsetAt(t) == fresh->OffsetAt(t), "a remembered period answers as a fresh zone");
    CheckWallClock(*zone, t);
  }
}

void CheckRule(std::string_view text, const std::vector<std::int64_t>& instants) {
  const std::optional<PosixRule> rule = platform::zone::ParsePosixRule(text);
  if (!rule) return;
  Zone zone = Zone::FromRule(*rule);
  for (const std::int64_t t : instants) {
    const platform::zone::OffsetPeriod p = rule->PeriodAt(t);
    Check(p.from <= t && (t < p.until || p.until == kMax), "the period holds the instant");
    Check(p.offset == rule->std_offset || (rule->has_dst && p.offset == rule->dst_offset),
          "the offset is standard or daylight time");
    Check(rule->OffsetAt(p.from) == p.offset, "the period starts with its offset");
    Check(rule->OffsetAt(p.until == kMax ? kMax : p.until - 1) == p.offset,
          "the period ends with its offset");
    Check(zone.OffsetAt(t) == p.offset, "the rule's zone answers as the rule");
    CheckWallClock(zone, t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> rest(data, size);
  const std::vector<std::int64_t> instants = Instants(rest);
  CheckZone(rest, instants);
  CheckRule(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()), instants);
  return 0;
}
