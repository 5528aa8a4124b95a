#include "cmd/hox/heading.h"

#include <cstddef>

namespace hox::cmd {

std::string_view Heading(std::string_view zone) {
  if (zone.size() >= 2 && zone[1] == ':') zone.remove_prefix(2);
  // A plain walk back: find_last_of asks memchr about every character.
  std::size_t start = zone.size();
  while (start > 0 && zone[start - 1] != '/' && zone[start - 1] != '\\') --start;
  return zone.substr(start);
}

}  // namespace hox::cmd
