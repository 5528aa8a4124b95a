/*
 * Measures text in terminal columns. Printable ASCII is answered by its length; other text is
 * walked rune by rune, with utf8proc deciding where clusters end and RuneWidth giving each cluster
 * its width. Ambiguous characters come from utf8proc when it knows them, otherwise from a sorted
 * range table that is checked at compile time.
 */
#include "platform/table/display_width.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>

#include "platform/table/east_asian_ambiguous_table.h"
#include "platform/text/utf8.h"

namespace platform::table {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

#if !HOX_UTF8PROC_KNOWS_AMBIGUOUS
constexpr bool IsSortedAndDisjoint() {
  for (std::size_t i = 0; i < std::size(kEastAsianAmbiguous); ++i) {
    if (kEastAsianAmbiguous[i].first > kEastAsianAmbiguous[i].last) return false;
    if (i > 0 && kEastAsianAmbiguous[i - 1].last >= kEastAsianAmbiguous[i].first) return false;
  }
  return true;
}
static_assert(IsSortedAndDisjoint(), "the binary search needs sorted ranges");
#endif

}  // namespace

// In ESC[1;31m the loop reads 1, the ; and 31, and the m at index 6 makes the length 7. A fourth
// digit is left unread and then fails as a final character, so ESC[1234m gives 0.
std::size_t EscapeSequenceLength(std::string_view s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[') return 0;
  std::size_t i = 2;
  if (IsDigit(s[i])) {
    for (;;) {
      std::size_t digits = 0;
      while (i < s.size() && digits < 3 && IsDigit(s[i])) {
        ++i;
        ++digits;
      }
      if (digits == 0) return 0;  // ";" must be followed by a number
      if (i < s.size() && s[i] == ';') {
        ++i;
        continue;
      }
      break;
    }
  }
  if (i < s.size() && (s[i] == 'm' || s[i] == 'K' || s[i] == '|')) return i + 1;
  return 0;
}

bool IsEastAsianAmbiguous(char32_t r) {
#if HOX_UTF8PROC_KNOWS_AMBIGUOUS
  return utf8proc_charwidth_ambiguous(static_cast<utf8proc_int32_t>(r));
#else
  const auto* end = std::end(kEastAsianAmbiguous);
  const auto* it =
      std::upper_bound(std::begin(kEastAsianAmbiguous), end, r,
                       [](char32_t v, const RuneRange& range) { return v < range.first; });
  // Ranges don't overlap, so only the one before the first that starts past r can hold it; at
  // begin there is none.
  return it != std::begin(kEastAsianAmbiguous) && r <= std::prev(it)->last;
#endif
}

int RuneWidth(char32_t r, bool east_asian) {
  if (r >= 0x20 && r < 0x7F) return 1;
  if (r < 0x20 || (r >= 0x7F && r <= 0x9F) || r == 0xAD) return 0;
  const auto c = static_cast<utf8proc_int32_t>(r);
  // Asked before the ambiguous check, because combining marks such as U+0300 are listed as
  // ambiguous and must stay 0 in East Asian mode.
  switch (utf8proc_category(c)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
      return 0;
    default:
      break;
  }
  const int width = utf8proc_charwidth(c);
  if (width == 1 && east_asian && IsEastAsianAmbiguous(r)) return 2;
  return width;
}

std::size_t DisplayWidth(std::string_view text, bool east_asian, Escapes escapes) {
  if (IsPrintableAscii(text)) return text.size();

  std::size_t total = 0;
  int cluster_width = 0;  // width of the cluster's first character that has one
  utf8proc_int32_t state = 0;
  utf8proc_int32_t prev = -1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (escapes == Escapes::kSkip && text[i] == '\x1b') {
      // Skipped, not split on: the clusters around it join as if it were gone.
      if (const std::size_t n = EscapeSequenceLength(text.substr(i)); n > 0) {
        i += n;
        continue;
      }
    }
    const text::DecodedRune d = text::DecodeRune(text.substr(i));
    const auto r = static_cast<utf8proc_int32_t>(d.rune);
    if (prev >= 0 && utf8proc_grapheme_break_stateful(prev, r, &state)) {
      total += static_cast<std::size_t>(cluster_width);
      cluster_width = 0;
    }
    // Once a rune has given the cluster a width, later ones add nothing: thumbs up takes 2, and
    // the skin tone joined to it leaves that at 2.
    if (cluster_width == 0) cluster_width = RuneWidth(d.rune, east_asian);
    prev = r;
    i += d.size;
  }
  // The loop adds a cluster only when the next one starts, so the last is added here.
  return total + static_cast<std::size_t>(cluster_width);
}

}  // namespace platform::table
