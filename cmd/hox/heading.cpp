#include "cmd/hox/heading.h"

namespace hox::cmd {

std::string_view Heading(std::string_view zone) {
  if (zone.size() >= 2 && zone[1] == ':') zone.remove_prefix(2);
  const auto sep = zone.find_last_of("/\\");
  return sep == std::string_view::npos ? zone : zone.substr(sep + 1);
}

}  // namespace hox::cmd
