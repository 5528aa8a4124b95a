// The Windows side of local zone detection. Windows names the zone it is set
// to by a key name, kept in the registry value TimeZoneKeyName; a fixed table
// maps the key names to zone names of the IANA database:
//
//   "W. Europe Standard Time" -> "Europe/Berlin"
//   "India Standard Time"     -> "Asia/Calcutta"  (older link names stay)
//   "UTC+12"                  -> "Etc/GMT-12"     (Etc/GMT inverts the sign)
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/packed_strings.h"

namespace hox::tzlookup {

inline constexpr std::size_t kWindowsTimezoneCount = 139;

struct WindowsTimezoneTable {
  platform::text::StringList keys;   // ascending byte order
  platform::text::StringList zones;  // zones[i] belongs to keys[i]

  // The zone name mapped to key, matched byte for byte; empty when none is.
  std::string_view Find(std::string_view key) const;
};

// Fixed data, ready before the program starts.
extern const WindowsTimezoneTable windowsTimezones;

}  // namespace hox::tzlookup
