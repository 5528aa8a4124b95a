// Quoting of texts and characters for messages, in the familiar C-like form:
//
//   Quote("C:\\Users\tx")  -> "\"C:\\\\Users\\tx\""
//   Quote("a\xFFb")        -> "\"a\\xffb\""      (a byte that is not UTF-8)
//   Quote("\u00A0")        -> "\"\\u00a0\""      (not printable)
//   QuoteRune(U'\0')       -> "'\\x00'"
//   QuoteRune(U'\u00EF')   -> "'\u00EF'"          (printable, kept as UTF-8)
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Letters, marks, numbers, punctuation, symbols and the ASCII space.
bool IsPrint(char32_t r);

// s in double quotes; backslash and double quote escaped, the control
// characters \a \b \f \n \r \t \v by name, other controls and invalid UTF-8
// bytes as \xhh, other unprintable characters as \uhhhh or \Uhhhhhhhh.
std::string Quote(std::string_view s);

// r in single quotes, escaped as in Quote, with the single quote escaped
// instead of the double quote.
std::string QuoteRune(char32_t r);

}  // namespace platform::text
