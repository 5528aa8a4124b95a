// Local on Windows: the registry decides, then the localtime link; TZ is no
// Windows setting, and wine passes the host's on.
#include "platform/zone/local.h"
#include "tzlookup/timezonelookup.h"

namespace hox::tzlookup {

std::expected<std::string, std::string> Tzlookup::Local(platform::zone::Loader&) const {
  static_cast<void>(checkTZ());
  auto name = checkWindows();
  if (!name || !name->empty()) return name;
  return checkLocaltime();
}

platform::zone::Zone Tzlookup::Undecided() { return platform::zone::LoadLocal(); }

}  // namespace hox::tzlookup
