#include "platform/table/white_space.h"

#include <cstddef>

#include "platform/text/utf8.h"

namespace platform::table {

namespace {

bool IsAsciiWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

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
  // ASCII bytes are looked at directly: cells and headings are nearly always
  // ASCII, and only their ends are of interest.
  std::size_t begin = 0;
  while (begin < s.size()) {
    const auto c = static_cast<unsigned char>(s[begin]);
    if (c < 0x80) {
      if (!IsAsciiWhiteSpace(c)) break;
      ++begin;
      continue;
    }
    const text::DecodedRune d = text::DecodeRune(s.substr(begin));
    if (!IsWhiteSpace(d.rune)) break;
    begin += d.size;
  }
  std::size_t end = s.size();
  while (end > begin) {
    const auto c = static_cast<unsigned char>(s[end - 1]);
    if (c < 0x80) {
      if (!IsAsciiWhiteSpace(c)) break;
      --end;
      continue;
    }
    // The last character starts at most three bytes before its last byte; a
    // byte that does not end a valid sequence is a character of its own.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 &&
           (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
      --start;
    }
    const text::DecodedRune d = text::DecodeRune(s.substr(start, end - start));
    if (start + d.size != end || !IsWhiteSpace(d.rune)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace platform::table
