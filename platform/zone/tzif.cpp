/*
 * Reads compiled time zone files (TZif) and finds the UTC offset in force at an instant. Parse
 * checks the tables first and keeps pointers into the caller's bytes instead of copies, so those
 * bytes must outlive the Tzif and stay unchanged. PeriodAt chooses between the type before the
 * first transition, a binary search between transitions and the footer rule after the last;
 * OffsetAt puts a cache of one period in front of it.
 */
#include "platform/zone/tzif.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/zone/bytes.h"

namespace platform::zone {

namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kTypeSize = 6;

// The order is that of the header, because ReadHeader fills the fields by position.
struct Counts {
  std::uint32_t ut_indicators;
  std::uint32_t std_indicators;
  std::uint32_t leaps;
  std::uint32_t times;
  std::uint32_t types;
  std::uint32_t chars;
};

std::unexpected<std::string> Malformed() {
  return std::unexpected<std::string>("malformed time zone information");
}

// The header at data[pos]: "TZif", a version of 1 (a zero byte), 2 or 3,
// 15 reserved bytes, six counts.
std::optional<Counts> ReadHeader(std::span<const std::uint8_t> data, std::size_t pos) {
  // pos must not be past the end, or the unsigned difference would wrap; Parse checks the size of
  // the first block before it moves pos.
  if (data.size() - pos < kHeaderSize) return std::nullopt;
  const std::uint8_t* p = data.data() + pos;
  if (std::memcmp(p, "TZif", 4) != 0 || (p[4] != 0 && p[4] != '2' && p[4] != '3')) {
    return std::nullopt;
  }
  p += 20;
  return Counts{LoadBe32(p),      LoadBe32(p + 4),  LoadBe32(p + 8),
                LoadBe32(p + 12), LoadBe32(p + 16), LoadBe32(p + 20)};
}

std::uint64_t BlockSize(const Counts& c, std::uint64_t time_size) {
  // Computed in 64 bits, as 32-bit counts could overflow a 32-bit sum. A transition takes its time
  // and an index byte. With 8-byte times, 2 transitions, 1 type and 4 chars make 2 * 9 + 6 + 4 =
  // 28 bytes.
  return c.times * (time_size + 1) + std::uint64_t{c.types} * kTypeSize + c.chars +
         c.leaps * (time_size + 4) + c.std_indicators + c.ut_indicators;
}

bool IndicesBelow(const std::uint8_t* indices, std::uint32_t count, std::uint32_t limit) {
  std::uint8_t highest = 0;
  for (std::uint32_t i = 0; i < count; ++i) highest = std::max(highest, indices[i]);
  return count == 0 || highest < limit;
}

template <int kSize>
std::int64_t LoadTime(const std::uint8_t* p) {
  if constexpr (kSize == 8) {
    return static_cast<std::int64_t>(LoadBe64(p));
  } else {
    // Through int32_t, so that times before 1970 keep their sign when widened.
    return static_cast<std::int32_t>(LoadBe32(p));
  }
}

// Transition times must rise strictly for the binary search to hold.
template <int kSize>
bool Ascending(const std::uint8_t* times, std::uint32_t count) {
  for (std::uint32_t i = 1; i < count; ++i) {
    if (LoadTime<kSize>(times + i * kSize) <= LoadTime<kSize>(times + (i - 1) * kSize)) {
      return false;
    }
  }
  return true;
}

bool IsDst(const std::uint8_t* types, std::uint32_t i) { return types[i * kTypeSize + 4] != 0; }

// The type before the first transition, picked as the reference
// implementation picks it.
std::uint32_t InitialType(const std::uint8_t* indices, std::uint32_t time_count,
                          const std::uint8_t* types, std::uint32_t type_count) {
  // A type 0 that no transition selects is taken as the initial one. Without transitions the
  // search finds nothing either, so indices[0] is read only when it exists.
  if (std::memchr(indices, 0, time_count) == nullptr) return 0;
  if (IsDst(types, indices[0])) {
    // The nearest standard type below the first transition's dst type: from 3 it tries 2, 1, 0.
    for (std::uint32_t i = indices[0]; i-- > 0;) {
      if (!IsDst(types, i)) return i;
    }
  }
  for (std::uint32_t i = 0; i < type_count; ++i) {
    if (!IsDst(types, i)) return i;
  }
  return 0;
}

}  // namespace

std::expected<Tzif, std::string> Tzif::Parse(std::span<const std::uint8_t> data) {
  std::optional<Counts> counts = ReadHeader(data, 0);
  if (!counts) return Malformed();
  const bool has_footer = data[4] != 0;
  std::size_t pos = kHeaderSize;
  std::uint64_t time_size = 4;
  if (has_footer) {
    // The 32-bit block is only for old readers; the 64-bit one follows it.
    const std::uint64_t skip = BlockSize(*counts, 4);
    if (data.size() - pos < skip) return Malformed();
    pos += skip;
    counts = ReadHeader(data, pos);
    if (!counts) return Malformed();
    pos += kHeaderSize;
    time_size = 8;
  }
  const Counts& c = *counts;
  // After this check the tables set up below lie within data. Indicators come one for each type or
  // not at all.
  if (data.size() - pos < BlockSize(c, time_size) || c.types == 0 || c.chars == 0 ||
      (c.std_indicators != 0 && c.std_indicators != c.types) ||
      (c.ut_indicators != 0 && c.ut_indicators != c.types)) {
    return Malformed();
  }

  Tzif tzif;
  tzif.rule_.reset();
  tzif.time_size_ = static_cast<std::uint8_t>(time_size);
  tzif.time_count_ = c.times;
  tzif.times_ = data.data() + pos;
  tzif.indices_ = tzif.times_ + std::size_t{c.times} * time_size;
  tzif.types_ = tzif.indices_ + c.times;
  // Lookups use the indices unchecked, so each must name an existing type.
  if (!IndicesBelow(tzif.indices_, c.times, c.types) ||
      !(time_size == 8 ? Ascending<8>(tzif.times_, c.times) : Ascending<4>(tzif.times_, c.times))) {
    return Malformed();
  }
  for (std::uint32_t i = 0; i < c.types; ++i) {
    const std::uint8_t* type = tzif.types_ + i * kTypeSize;
    // Refuses an offset of -2^31, which has no positive counterpart in 32 bits, a dst flag other
    // than 0 or 1, and a name that starts past the chars.
    if (LoadBe32(type) == 0x80000000u || type[4] > 1 || type[5] >= c.chars) return Malformed();
  }
  // Indices are single bytes and cannot reach types from 256 on; the cap also keeps the result
  // within uint8_t.
  tzif.initial_type_ = static_cast<std::uint8_t>(
      InitialType(tzif.indices_, c.times, tzif.types_, c.types < 256 ? c.types : 256));

  if (has_footer) {
    pos += BlockSize(c, time_size);
    // The footer stands between two newlines. An empty one leaves the zone without a rule, and one
    // that does not parse fails the whole file.
    if (pos == data.size() || data[pos] != '\n') return Malformed();
    const auto* text = reinterpret_cast<const char*>(data.data() + pos + 1);
    const auto* newline = static_cast<const char*>(std::memchr(text, '\n', data.size() - pos - 1));
    if (newline == nullptr) return Malformed();
    if (newline != text) {
      tzif.rule_ = ParsePosixRule(std::string_view(text, newline));
      if (!tzif.rule_) return Malformed();
    }
  }
  return tzif;
}

Tzif Tzif::FromRule(const PosixRule& rule) {
  Tzif tzif;
  tzif.rule_ = rule;
  return tzif;
}

std::int64_t Tzif::TimeAt(std::uint32_t i) const {
  const std::uint8_t* p = times_ + std::size_t{i} * time_size_;
  return time_size_ == 8 ? LoadTime<8>(p) : LoadTime<4>(p);
}

std::int32_t Tzif::TypeOffset(std::uint8_t type) const {
  return static_cast<std::int32_t>(LoadBe32(types_ + type * kTypeSize));
}

std::int32_t Tzif::OffsetAt(std::int64_t t) {
  // Updates the cached period, so concurrent calls on one Tzif need a lock; PeriodAt leaves it
  // alone.
  if (!last_period_.Contains(t)) last_period_ = PeriodAt(t);
  return last_period_.offset;
}

OffsetPeriod Tzif::PeriodAt(std::int64_t t) const {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (time_count_ == 0) return rule_ ? rule_->PeriodAt(t) : OffsetPeriod{kMin, kMax, TypeOffset(0)};
  const std::int64_t first = TimeAt(0);
  if (t < first) return {kMin, first, TypeOffset(initial_type_)};
  const std::uint32_t last = time_count_ - 1;
  const std::int64_t last_time = TimeAt(last);
  // From the last transition on, its own instant included, the rule decides.
  if (t >= last_time && rule_) {
    OffsetPeriod period = rule_->PeriodAt(t);
    // The rule's period may reach back to where the table still decides. If it starts at 100 and
    // the last transition is at 150, it is cut to start at 150.
    period.from = std::max(period.from, last_time);
    return period;
  }
  if (t >= last_time) return {last_time, kMax, TypeOffset(indices_[last])};
  // TimeAt(low) <= t < TimeAt(high).
  std::uint32_t low = 0;
  // t lies between the first and last transition here, so there are at least two and low starts
  // below high.
  std::uint32_t high = last;
  while (high - low > 1) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (TimeAt(mid) <= t) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return {TimeAt(low), TimeAt(high), TypeOffset(indices_[low])};
}

}  // namespace platform::zone
