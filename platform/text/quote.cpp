/*
 * Turns bytes or a single character into quoted text that shows unprintable content visibly. Quote
 * copies plain ASCII directly and decodes the rest, sending valid characters to AppendEscaped,
 * which QuoteRune shares, and writing undecodable bytes as hex.
 */
#include "platform/text/quote.h"

#include <utf8proc.h>

#include "platform/text/utf8.h"

namespace platform::text {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, char prefix, char32_t value, int digits) {
  out.push_back('\\');
  out.push_back(prefix);
  // Digits come out highest first with leading zeros kept: four digits of 0xA0 use shifts 12, 8, 4
  // and 0 and give 00a0.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out.push_back(kHex[(value >> shift) & 0xF]);
}

void AppendEscaped(std::string& out, char32_t r, char quote) {
  // This must precede the IsPrint test, because quotes and backslashes are printable and would
  // otherwise be copied bare.
  if (r == static_cast<char32_t>(quote) || r == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(r));
    return;
  }
  if (IsPrint(r)) {
    AppendRune(out, r);
    return;
  }
  switch (r) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    default:
      break;
  }
  if (r < ' ' || r == 0x7F) {
    AppendHex(out, 'x', r, 2);
  } else if (r > kMaxRune || (r >= 0xD800 && r <= 0xDFFF)) {
    AppendHex(out, 'u', kReplacementChar, 4);
  } else if (r < 0x10000) {
    AppendHex(out, 'u', r, 4);
  } else {
    AppendHex(out, 'U', r, 8);
  }
}

}  // namespace

bool IsPrint(char32_t r) {
  if (r < 0x80) return r >= 0x20 && r < 0x7F;
  if (r > kMaxRune) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(r))) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
      return false;
    default:
      return true;
  }
}

std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s.front());
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
      s.remove_prefix(1);
      continue;
    }
    const DecodedRune d = DecodeRune(s);
    // The flag decides, not the rune: a real U+FFFD in the input also decodes to the replacement
    // character but is valid and stays as it is. An invalid byte has size 1, so the bytes after it
    // are decoded afresh.
    if (!d.valid) {
      AppendHex(out, 'x', c, 2);
    } else {
      AppendEscaped(out, d.rune, '"');
    }
    s.remove_prefix(d.size);
  }
  out.push_back('"');
  return out;
}

std::string QuoteRune(char32_t r) {
  std::string out = "'";
  AppendEscaped(out, r, '\'');
  out.push_back('\'');
  return out;
}

}  // namespace platform::text
