#include "config/config.h"

#include "platform/fs/file.h"
#include "platform/json/decoder.h"
#include "platform/json/source.h"

namespace hox::config {

Option WithConfigFile(std::string f) {
  return [f = std::move(f)](Config& c) { c.filepath = f; };
}

std::expected<Config, std::string> NewConfig(std::span<const Option> options) {
  Config c;
  for (const Option& option : options) option(c);
  if (!c.filepath) return c;

  // Closed on every way out of here.
  std::expected<platform::fs::File, std::string> file = platform::fs::File::Open(*c.filepath);
  if (!file) return std::unexpected(std::move(file.error()));

  platform::json::FileSource source(*file);
  const platform::json::StringListField fields[] = {{"timezones", &c.Timezones}};
  const auto decoded = platform::json::DecodeRecord(source, {"Config", fields});
  if (!decoded) return std::unexpected(decoded.error());
  // A file holding only null configures nothing: the zone list comes back empty.
  if (*decoded == platform::json::Decoded::kNull) c.Timezones.clear();
  return c;
}

}  // namespace hox::config
