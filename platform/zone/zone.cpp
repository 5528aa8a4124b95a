/*
 * Builds a Zone around a parsed Tzif, which refers to the bytes it was parsed from; the factories
 * differ in who keeps those bytes alive, and a parse error goes back unchanged.
 */
#include "platform/zone/zone.h"

#include <utility>

namespace platform::zone {

std::expected<Zone, std::string> Zone::FromBytes(std::span<const std::uint8_t> data) {
  std::expected<Tzif, std::string> tzif = Tzif::Parse(data);
  if (!tzif) return std::unexpected(std::move(tzif.error()));
  Zone zone;
  zone.tzif_ = *tzif;
  return zone;
}

std::expected<Zone, std::string> Zone::FromOwnedBytes(std::vector<std::uint8_t> data) {
  // Parsed only once on the heap, so the bytes keep their address when the zone is moved or
  // copied.
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  std::expected<Tzif, std::string> tzif = Tzif::Parse(*owned);
  if (!tzif) return std::unexpected(std::move(tzif.error()));
  Zone zone;
  zone.owned_ = std::move(owned);
  zone.tzif_ = *tzif;
  return zone;
}

Zone Zone::FromRule(const PosixRule& rule) {
  Zone zone;
  zone.tzif_ = Tzif::FromRule(rule);
  return zone;
}

}  // namespace platform::zone
