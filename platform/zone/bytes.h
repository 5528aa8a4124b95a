// Fixed-width integers read from unaligned bytes: little-endian for zip
// records, big-endian for zone files.
#pragma once

#include <cstdint>

namespace platform::zone {

inline std::uint32_t LoadLe16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

inline std::uint32_t LoadLe32(const std::uint8_t* p) { return LoadLe16(p) | LoadLe16(p + 2) << 16; }

inline std::uint32_t LoadBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

inline std::uint64_t LoadBe64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LoadBe32(p)) << 32 | LoadBe32(p + 4);
}

}  // namespace platform::zone
