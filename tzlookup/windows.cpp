/*
 * Turns the zone name Windows keeps in its registry into an IANA name: checkWindows reads the
 * value and looks it up with Find, first as stored, then with the usual ending added. An error
 * means the registry gave no answer; an empty string means no decision, and Local then asks the
 * localtime link.
 */
#include "tzlookup/windows_table.h"

#include "platform/registry/text_value.h"
#include "tzlookup/timezonelookup.h"

namespace hox::tzlookup {

namespace {

constexpr wchar_t kZoneKey[] = L"SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation";
constexpr wchar_t kZoneKeyName[] = L"TimeZoneKeyName";

}  // namespace

std::string_view WindowsTimezoneTable::Find(std::string_view key) const {
  std::size_t low = 0;
  std::size_t high = keys.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (keys[mid] < key) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // When key sorts after the last entry, low equals the size, so that test must come before the
  // indexing.
  if (low == keys.size() || keys[low] != key) return {};
  return zones[low];
}

std::expected<std::string, std::string> Tzlookup::checkWindows() const {
  if (registry == nullptr) return std::string();
  const auto key = registry->OpenKey(kZoneKey);
  // The system's reason would not help the user here, so it is dropped.
  if (!key) return std::unexpected("failed to open registry key");
  auto tzwin = platform::registry::ReadText(*registry, *key, kZoneKeyName);
  // Closed before the result is checked, so a failed read also releases the key.
  registry->CloseKey(*key);
  if (!tzwin) return std::unexpected("can not find windows timezone configuration");

  std::string_view zone = windowsTimezones.Find(*tzwin);
  if (zone.empty()) {
    // Some Windows versions store the name without its usual ending.
    tzwin->append(" Standard Time");
    zone = windowsTimezones.Find(*tzwin);
  }
  return std::string(zone);
}

}  // namespace hox::tzlookup
