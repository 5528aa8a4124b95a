#include "data/zoneinfo.h"

extern "C" const std::uint8_t hox_zoneinfo_zip_begin[];
extern "C" const std::uint8_t hox_zoneinfo_zip_end[];

namespace hox::data {

std::span<const std::uint8_t> BuiltinZoneinfo() {
  return {hox_zoneinfo_zip_begin, hox_zoneinfo_zip_end};
}

}  // namespace hox::data
