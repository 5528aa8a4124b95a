#include "platform/table/white_space.h"

#include <cstddef>

#include "platform/text/utf8.h"

namespace platform::table {

bool IsWhiteSpace(char32_t r) {
  switch (r) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return r >= 0x2000 && r <= 0x200A;
  }
}

std::string_view TrimWhiteSpace(std::string_view s) {
  std::size_t begin = s.size();
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    const text::DecodedRune d = text::DecodeRune(s.substr(i));
    if (!IsWhiteSpace(d.rune)) {
      if (begin == s.size()) begin = i;
      end = i + d.size;
    }
    i += d.size;
  }
  if (begin == s.size()) return s.substr(s.size());
  return s.substr(begin, end - begin);
}

}  // namespace platform::table
