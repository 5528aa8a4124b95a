// A loaded time zone: its offset from UTC at any instant.
//
// A zone read from the built-in database refers to the database's bytes in
// place; one read from a file owns a copy, which its copies share. A zone
// remembers the period of its last answer, so OffsetAt is not const: threads
// that share a zone must take turns, as with any object they change.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/zone/posix_rule.h"
#include "platform/zone/tzif.h"

namespace platform::zone {

class Zone {
 public:
  // UTC.
  Zone() = default;

  // Zone file bytes that outlive the zone. Error: "malformed time zone information".
  static std::expected<Zone, std::string> FromBytes(std::span<const std::uint8_t> data);
  // Zone file bytes that the zone keeps.
  static std::expected<Zone, std::string> FromOwnedBytes(std::vector<std::uint8_t> data);
  // A zone that follows one POSIX TZ rule at every instant.
  static Zone FromRule(const PosixRule& rule);

  // Seconds east of UTC at the instant t (seconds since 1970-01-01 UTC).
  std::int32_t OffsetAt(std::int64_t t) { return tzif_.OffsetAt(t); }

 private:
  // Shared, so that a copy costs no more than the Tzif that points into it.
  std::shared_ptr<const std::vector<std::uint8_t>> owned_;
  Tzif tzif_;
};

}  // namespace platform::zone
