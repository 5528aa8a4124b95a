// UTF-8 decoding and encoding with the usual replacement rule: a byte that
// does not start a valid, shortest-form sequence decodes as U+FFFD of size 1.
//
//   DecodeRune("\xC3\xA9x") -> {U+00E9, 2, valid}
//   DecodeRune("\xC3x")     -> {U+FFFD, 1, invalid}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;
inline constexpr char32_t kMaxRune = 0x10FFFF;

struct DecodedRune {
  char32_t rune;
  std::size_t size;  // bytes consumed, at least 1 for non-empty input
  bool valid;
};

// Decodes the sequence at the front of s; s must not be empty.
DecodedRune DecodeRune(std::string_view s);

// Appends r as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void AppendRune(std::string& out, char32_t r);

}  // namespace platform::text
