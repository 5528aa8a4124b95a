/*
 * Cuts comma-separated text into the list's pieces and prints them back in brackets.
 */
#include "cmd/hox/string_list.h"

#include <cstddef>

namespace hox::cmd {

std::expected<void, std::string> stringList::Set(std::string_view text) {
  values_.clear();
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last piece comma is npos; the count stays huge and substr clamps it.
    values_.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
}

std::string stringList::String() const {
  std::string out = "[";
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (i > 0) out += ' ';
    out += values_[i];
  }
  return out + "]";
}

}  // namespace hox::cmd
