/*
 * Turns the computer's zone settings into a Zone. On Windows one call converts the system settings
 * to a yearly rule; elsewhere the steps stay separate, so the caller picks their order: TzFilePath
 * builds a path for ReadZone, and TzRule reads the same value as a rule.
 */
#include "platform/zone/local.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/zone/posix_rule.h"
#include "platform/zone/wall_time.h"
#include "platform/zone/windows_rule.h"
#include "platform/zone/zone_file.h"

namespace platform::zone {

#ifdef _WIN32

namespace {

WindowsTransition FromSystemTime(const SYSTEMTIME& t) {
  // Filled by position, so the day of week must stay ahead of the day.
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

// Windows keeps the zone in its own settings, not in TZ or a file: the rules
// it gives for now stand for every year.
Zone LoadLocal() {
  DYNAMIC_TIME_ZONE_INFORMATION info;
  if (GetDynamicTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return Zone();
  return Zone::FromRule(
      FromWindowsZone({info.Bias, FromSystemTime(info.StandardDate), info.StandardBias,
                       FromSystemTime(info.DaylightDate), info.DaylightBias}));
}

#else

std::optional<Zone> ReadZone(const std::string& path) {
  std::expected<std::optional<Zone>, std::string> zone = LoadZoneFile(path);
  // A read error and an empty result both become nullopt; the error text is dropped.
  return zone ? std::move(*zone) : std::nullopt;
}

std::string SystemZoneTree(const env::Environment& env) {
  const std::optional<std::string_view> dir = env.Get("TZDIR");
  // A TZDIR set to "" counts as unset.
  return dir && !dir->empty() ? std::string(*dir) : "/usr/share/zoneinfo";
}

std::string TzFilePath(std::string_view value, const env::Environment& env) {
  std::string path;
  if (!value.starts_with('/')) {
    path = SystemZoneTree(env);
    path += '/';
  }
  path += value;
  return path;
}

std::optional<Zone> TzRule(std::string_view value) {
  std::optional<PosixRule> rule = ParsePosixRule(value);
  // "EST5EDT" fails above for want of dates and parses once they are added; a value with a comma
  // has its own.
  if (!rule && value.find(',') == std::string_view::npos) {
    rule = ParsePosixRule(std::string(value) + ",M3.2.0,M11.1.0");
  }
  if (!rule) return std::nullopt;
  return Zone::FromRule(*rule);
}

#endif

// At 23:30 UTC, a zone one hour east already gives tomorrow.
CivilDate Today(Zone& zone, std::int64_t now) { return WallClockAt(zone, now).date; }

}  // namespace platform::zone
