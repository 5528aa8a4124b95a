// Zone files in the format of RFC 8536 (versions 1, 2 and 3), read in place.
//
// A file is a 44-byte header ("TZif", version, six counts), a data block of
// transition times, the time type of each transition, the types (offset east
// of UTC, daylight flag, name index), names, leap seconds and indicators; in
// versions 2 and 3 a second header and block with 64-bit times follow, then a
// footer "\n<POSIX TZ rule>\n" for the instants after the last transition.
// Every count, index and length is checked against the data; the transition
// times are searched where they lie, so the bytes must outlive the Tzif.
// A Tzif remembers the period of its last answer, which makes the next
// nearby question cheap; so OffsetAt is not const, and threads that share a
// Tzif must take turns, as with any object they change.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "platform/zone/posix_rule.h"

namespace platform::zone {

class Tzif {
 public:
  // UTC: no transitions, offset zero.
  Tzif() = default;

  // Error: "malformed time zone information".
  static std::expected<Tzif, std::string> Parse(std::span<const std::uint8_t> data);

  // A zone with no transitions that follows the rule at every instant.
  static Tzif FromRule(const PosixRule& rule);

  // Seconds east of UTC at the instant t (seconds since 1970-01-01 UTC).
  std::int32_t OffsetAt(std::int64_t t);

 private:
  OffsetPeriod PeriodAt(std::int64_t t) const;
  std::int64_t TimeAt(std::uint32_t i) const;
  std::int32_t TypeOffset(std::uint8_t type) const;

  const std::uint8_t* times_ = nullptr;    // big-endian, time_size_ bytes each
  const std::uint8_t* indices_ = nullptr;  // the type of each transition
  const std::uint8_t* types_ = nullptr;    // 6 bytes each
  std::uint32_t time_count_ = 0;
  std::uint8_t time_size_ = 8;
  std::uint8_t initial_type_ = 0;                // in force before the first transition
  std::optional<PosixRule> rule_ = PosixRule{};  // after the last transition
  OffsetPeriod last_period_;                     // empty at first
};

}  // namespace platform::zone
