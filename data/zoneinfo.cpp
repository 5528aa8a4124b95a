/*
 * Presents the archive and the link text as views between begin and end symbols, copying nothing.
 */
#include "data/zoneinfo.h"

#include <cstdint>

extern "C" const std::uint8_t hox_zoneinfo_zip_begin[];
extern "C" const std::uint8_t hox_zoneinfo_zip_end[];
extern "C" const char hox_zoneinfo_links_begin[];
extern "C" const char hox_zoneinfo_links_end[];

namespace hox::data {

std::span<const std::uint8_t> BuiltinZoneinfo() {
  // The end symbol's address is one past the last byte.
  return {hox_zoneinfo_zip_begin, hox_zoneinfo_zip_end};
}

std::string_view BuiltinLinks() { return {hox_zoneinfo_links_begin, hox_zoneinfo_links_end}; }

}  // namespace hox::data
