// The zone database built into the program, as bytes and text: an
// uncompressed zip archive of zone files, one entry per supported zone name
// ("Europe/Berlin"), its release, and its links. What reads them lives above.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hox::data {

// The archive's bytes; they live as long as the program.
std::span<const std::uint8_t> BuiltinZoneinfo();

// The IANA release the archive holds; tools/update-zoneinfo writes it.
inline constexpr std::string_view kBuiltinRelease = "2026f";

// The links of that release, each with the zone it names, a line
// "US/Eastern America/New_York" each, names in byte order
// (zoneinfo-links.txt); they live as long as the program.
std::string_view BuiltinLinks();

// How messages name the archive.
inline constexpr std::string_view kBuiltinZoneinfoName = "zoneinfo.zip (built in)";

}  // namespace hox::data
