// Width of text in terminal columns, as a console lays it out: terminal
// escape sequences take no room, each extended grapheme cluster takes the
// width of its first character that has one, and characters follow their
// East Asian Width.
//
//   DisplayWidth("Tokyo")                      -> 5
//   DisplayWidth("\x1b[31mTokyo\x1b[0m")       -> 5   (colour codes count 0)
//   DisplayWidth("東京")                       -> 4   (wide)
//   DisplayWidth("e\u0301")                    -> 1   (one cluster)
//   DisplayWidth("\u00B1", /*east_asian=*/true) -> 2   (ambiguous)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::table {

// Whether escape sequences in the text are left out of the count (as a
// console does) or measured like any other characters.
enum class Escapes { kSkip, kCount };

// Length in bytes of the escape sequence at the front of s, 0 if there is
// none. Recognised: ESC "[", optionally numbers of one to three digits
// separated by ";", then "m", "K" or "|".
std::size_t EscapeSequenceLength(std::string_view s);

// True for characters of East Asian Width "A" (ambiguous).
bool IsEastAsianAmbiguous(char32_t r);

// Columns one character takes: 0 for controls, the soft hyphen, format
// characters and combining marks; 2 for wide and fullwidth characters and,
// in East-Asian mode, ambiguous ones; 1 for the rest.
int RuneWidth(char32_t r, bool east_asian);

// Columns the text takes. Bytes that are not UTF-8 count as U+FFFD.
std::size_t DisplayWidth(std::string_view text, bool east_asian = false,
                         Escapes escapes = Escapes::kSkip);

// True when every byte is printable ASCII (space to tilde), so that each
// byte is one column and no Unicode tables are needed. Inline: every cell
// of a table asks.
inline bool IsPrintableAscii(std::string_view text) {
  // Four bytes at a time: a byte below 0x20 sets its top bit in the
  // difference, 0x7F in the sum, and 0x80 and up have it set already.
  // Borrows and carries between bytes start only at bytes that fail anyway.
  const auto faulty = [](std::uint32_t w) {
    return ((w - 0x20202020u) | (w + 0x01010101u) | w) & 0x80808080u;
  };
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    std::uint32_t w;
    std::memcpy(&w, text.data() + i, 4);
    if (faulty(w) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (text[i] < ' ' || text[i] > '~') return false;
  }
  return true;
}

}  // namespace platform::table
