#include <windows.h>

#include <cstdint>

#include "platform/zone/local.h"

namespace platform::zone {

std::int64_t Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // 100-nanosecond ticks since 1601-01-01 UTC, which is 11644473600 s
  // before 1970.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10'000'000) - 11'644'473'600;
}

}  // namespace platform::zone
