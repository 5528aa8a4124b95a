#include <time.h>

#include <cstdint>

#include "platform/zone/local.h"

// _TIME_BITS=64 widens time_t only in glibc 2.34 and later; an older one
// ignores it and would stop the clock at 2038.
#if defined(_TIME_BITS) && _TIME_BITS == 64
static_assert(sizeof(time_t) == 8,
              "_TIME_BITS=64 gave no 64-bit time_t: glibc 2.34 or later needed");
#endif

namespace platform::zone {

// Through the C library's own call, which _TIME_BITS=64 makes its 64-bit
// one: std::chrono's clock is compiled inside libstdc++, where the macro
// never reaches, and there reads 32-bit time on 32-bit Linux.
std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);  // fails only for a clock there is not
  return now.tv_sec;
}

}  // namespace platform::zone
