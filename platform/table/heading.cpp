#include "platform/table/heading.h"

#include <utf8proc.h>

#include <cstddef>

#include "platform/table/display_width.h"
#include "platform/table/white_space.h"
#include "platform/text/utf8.h"

namespace platform::table {

namespace {

bool IsDigitOrSpace(char c) { return (c >= '0' && c <= '9') || c == ' '; }

char32_t SimpleUpper(char32_t r) {
  // utf8proc maps U+00DF to U+1E9E, but sharp s has no simple upper case.
  if (r == 0xDF) return r;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(r)));
}

void AppendUpper(std::string_view s, std::string& out) {
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c >= 'a' && c <= 'z') {
      out.push_back(static_cast<char>(c - 'a' + 'A'));
      ++i;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      const std::size_t n = c == '\x1b' ? EscapeSequenceLength(s.substr(i)) : 0;
      out.append(s.substr(i, n > 0 ? n : 1));
      i += n > 0 ? n : 1;
    } else {
      const text::DecodedRune d = text::DecodeRune(s.substr(i));
      if (d.valid) {
        text::AppendRune(out, SimpleUpper(d.rune));
      } else {
        out.push_back(c);  // a stray byte is printed as it came
      }
      i += d.size;
    }
  }
}

// FormatHeading for printable ASCII, the usual heading, in one pass: its only
// White_Space is the space, and upper case is a-z alone.
void FormatAsciiHeading(std::string_view line, std::string& out) {
  // The size the operation is given may be the grown capacity (libstdc++ 12),
  // so it goes by the line's own.
  out.resize_and_overwrite(line.size(), [line](char* p, std::size_t) {
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
      char c = line[i];
      if (c == '_') {
        c = ' ';
      } else if (c == '.') {
        const bool before = i == 0 || IsDigitOrSpace(p[i - 1]);
        const bool after = i + 1 == n || IsDigitOrSpace(line[i + 1]);
        if (!(before && after)) c = ' ';
      } else if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
      p[i] = c;
    }
    std::size_t begin = 0;
    std::size_t end = n;
    while (begin < end && p[begin] == ' ') ++begin;
    while (end > begin && p[end - 1] == ' ') --end;
    if (begin == end) {
      if (n == 0) return std::size_t{0};
      p[0] = ' ';
      return std::size_t{1};
    }
    for (std::size_t i = begin; i < end; ++i) p[i - begin] = p[i];
    return end - begin;
  });
}

}  // namespace

void FormatHeading(std::string_view line, std::string& out) {
  if (IsPrintableAscii(line)) {
    FormatAsciiHeading(line, out);
    return;
  }
  // "_" and "." are single bytes that never occur inside a UTF-8 sequence, so
  // the blanks can be put in place byte by byte.
  std::string blanked(line);
  for (std::size_t i = 0; i < blanked.size(); ++i) {
    if (blanked[i] == '_') {
      blanked[i] = ' ';
    } else if (blanked[i] == '.') {
      const bool before = i == 0 || IsDigitOrSpace(blanked[i - 1]);
      const bool after = i + 1 == line.size() || IsDigitOrSpace(line[i + 1]);
      if (!(before && after)) blanked[i] = ' ';
    }
  }
  out.clear();
  const std::string_view trimmed = TrimWhiteSpace(blanked);
  if (trimmed.empty()) {
    if (!line.empty()) out.push_back(' ');
    return;
  }
  AppendUpper(trimmed, out);
}

}  // namespace platform::table
