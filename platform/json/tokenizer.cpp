/*
 * Turns bytes into tokens with a state machine: expect_ says what the grammar allows next and
 * stack_ which containers are open, so nesting needs no recursion. Next acts on expect_, and the
 * helper it picks consumes the token's bytes and sets expect_ for the call after. Input is looked
 * at through Peek, which refills buf_ once it is used up, and consumed with Skip, so a token may
 * straddle chunks. Errors are kept in error_, which Next checks before anything else.
 */
#include "platform/json/tokenizer.h"

#include <utility>

#include "platform/text/quote.h"
#include "platform/text/utf8.h"

namespace platform::json {

namespace {

// Accepts kEof as well: -1 is outside the range, so a loop over digits ends with the input.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsHighSurrogate(char32_t r) { return r >= 0xD800 && r <= 0xDBFF; }
bool IsLowSurrogate(char32_t r) { return r >= 0xDC00 && r <= 0xDFFF; }

// Replaces every byte that is not part of valid UTF-8 by U+FFFD.
void SanitizeUtf8(std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  if (i == s.size()) return;
  std::string clean(s, 0, i);
  for (std::string_view rest = std::string_view(s).substr(i); !rest.empty();) {
    const text::DecodedRune d = text::DecodeRune(rest);
    if (d.valid) {
      clean.append(rest.substr(0, d.size));
    } else {
      text::AppendRune(clean, text::kReplacementChar);
    }
    // Invalid bytes are stepped over too; the loop relies on their size not being 0.
    rest.remove_prefix(d.size);
  }
  s = std::move(clean);
}

}  // namespace

// Refills only when the buffered bytes are used up, and then from the front, so a position in buf_
// must not be kept across a call. A failed read and a real end both give kEof and stop further
// reads; EndOfInput tells them apart by error_.
int Tokenizer::Peek() {
  if (pos_ < end_) return static_cast<unsigned char>(buf_[pos_]);
  if (eof_) return kEof;
  const std::expected<std::size_t, std::string> n = source_.Read(buf_);
  if (!n || *n == 0) {
    if (!n) error_ = n.error();
    eof_ = true;
    return kEof;
  }
  pos_ = 0;
  end_ = *n;
  return static_cast<unsigned char>(buf_[0]);
}

int Tokenizer::PeekNonSpace() {
  for (;;) {
    const int c = Peek();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
    Skip();
  }
}

std::expected<Token, std::string> Tokenizer::Fail(std::string message) {
  error_ = std::move(message);
  return std::unexpected(error_);
}

// Takes c as a code point, not as part of a UTF-8 sequence: byte 0xEF is named as U+00EF. Callers
// must have ruled out kEof.
std::expected<Token, std::string> Tokenizer::Invalid(int c, std::string_view context) {
  std::string message = "invalid character ";
  message += text::QuoteRune(static_cast<char32_t>(c));
  message += ' ';
  message += context;
  return Fail(std::move(message));
}

std::expected<Token, std::string> Tokenizer::EndOfInput() {
  if (!error_.empty()) return std::unexpected(error_);  // the read failed
  // Blank input never reaches Value, so it gives "EOF"; "[1," has set started_ and gives
  // "unexpected EOF".
  return Fail(started_ ? "unexpected EOF" : "EOF");
}

std::expected<Token, std::string> Tokenizer::Next() {
  if (!error_.empty()) return std::unexpected(error_);
  // Colons and commas yield no token; their states change expect_ and go round again. In [1,2] the
  // call after the 1 consumes the comma, moves to kValue and returns the kNumber for 2.
  for (;;) {
    switch (expect_) {
      case Expect::kDone:
        return Token::kEnd;
      case Expect::kValue:
      case Expect::kValueOrArrayEnd: {
        const int c = PeekNonSpace();
        if (c == kEof) return EndOfInput();
        // Allowed only straight after '['. A comma leads to kValue instead, which is how [1,] is
        // refused.
        if (c == ']' && expect_ == Expect::kValueOrArrayEnd) {
          Skip();
          return Close(Token::kEndArray);
        }
        return Value(c);
      }
      case Expect::kKeyOrObjectEnd:
      case Expect::kKey: {
        const int c = PeekNonSpace();
        if (c == kEof) return EndOfInput();
        if (c == '}' && expect_ == Expect::kKeyOrObjectEnd) {
          Skip();
          return Close(Token::kEndObject);
        }
        if (c != '"') return Invalid(c, "looking for beginning of object key string");
        Skip();
        return String(Token::kKey);
      }
      case Expect::kColon: {
        const int c = PeekNonSpace();
        if (c == kEof) return EndOfInput();
        if (c != ':') return Invalid(c, "after object key");
        Skip();
        expect_ = Expect::kValue;
        break;
      }
      case Expect::kCommaOrObjectEnd: {
        const int c = PeekNonSpace();
        if (c == kEof) return EndOfInput();
        Skip();
        if (c == '}') return Close(Token::kEndObject);
        if (c != ',') return Invalid(c, "after object key:value pair");
        expect_ = Expect::kKey;
        break;
      }
      case Expect::kCommaOrArrayEnd: {
        const int c = PeekNonSpace();
        if (c == kEof) return EndOfInput();
        Skip();
        if (c == ']') return Close(Token::kEndArray);
        if (c != ',') return Invalid(c, "after array element");
        expect_ = Expect::kValue;
        break;
      }
    }
  }
}

// c has only been peeked at. Brackets and quotes are consumed here, while Literal and Number start
// with their first byte still unread.
std::expected<Token, std::string> Tokenizer::Value(int c) {
  started_ = true;
  switch (c) {
    case '{':
      Skip();
      return Open('o', Token::kBeginObject);
    case '[':
      Skip();
      return Open('a', Token::kBeginArray);
    case '"':
      Skip();
      return String(Token::kString);
    case 't':
      return Literal("true", Token::kBool);
    case 'f':
      return Literal("false", Token::kBool);
    case 'n':
      return Literal("null", Token::kNull);
    default:
      if (c == '-' || IsDigit(c)) return Number();
      return Invalid(c, "looking for beginning of value");
  }
}

std::expected<Token, std::string> Tokenizer::Open(char kind, Token token) {
  // Checked before the push, so 10000 open containers pass and the next opening bracket fails.
  if (stack_.size() >= kMaxDepth) return Fail("exceeded max depth");
  stack_.push_back(kind);
  expect_ = kind == 'o' ? Expect::kKeyOrObjectEnd : Expect::kValueOrArrayEnd;
  return token;
}

std::expected<Token, std::string> Tokenizer::Close(Token token) {
  // Popped first, because the closed container counts as a value of its parent: after the '}' in
  // [{} the stack is "a" and a comma or ']' is due. The stack is not empty here, since closing
  // states are set only inside a container.
  stack_.pop_back();
  return AfterValue(token);
}

Token Tokenizer::AfterValue(Token token) {
  if (stack_.empty()) {
    expect_ = Expect::kDone;
  } else {
    expect_ = stack_.back() == 'o' ? Expect::kCommaOrObjectEnd : Expect::kCommaOrArrayEnd;
  }
  return token;
}

// Builds the value from the highest digit down: 00e9 gives 0, 0, 14, then 14 * 16 + 9 = 0xE9. On
// failure the message goes both to error and, for later calls, to error_.
bool Tokenizer::ReadHex4(char32_t& value, std::string& error) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = Peek();
    if (c == kEof) {
      error = EndOfInput().error();
      return false;
    }
    const int digit = HexValue(c);
    if (digit < 0) {
      error = Invalid(c, "in \\u hexadecimal character escape").error();
      return false;
    }
    Skip();
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return true;
}

// Expects the opening quote to be consumed. Each pass copies a run of plain bytes, then handles
// the byte that ended it: a closing quote, a control byte or a backslash. A high surrogate waits
// in high; a low half right after it completes the pair, and whatever else follows turns it into
// U+FFFD first, which keeps the order of the text.
std::expected<Token, std::string> Tokenizer::String(Token token) {
  text_.clear();
  bool ascii = true;
  char32_t high = 0;  // a high surrogate waiting for its low half
  const auto flush_high = [&] {
    if (high != 0) text::AppendRune(text_, text::kReplacementChar);
    high = 0;
  };
  for (;;) {
    // Plain bytes are taken a buffered run at a time.
    std::size_t run = pos_;
    for (; run < end_; ++run) {
      const auto b = static_cast<unsigned char>(buf_[run]);
      if (b == '"' || b == '\\' || b < 0x20) break;
      if (b >= 0x80) ascii = false;
    }
    if (run > pos_) {
      flush_high();
      text_.append(buf_.data() + pos_, run - pos_);
      pos_ = run;
    }
    const int c = Peek();
    if (c == kEof) return EndOfInput();
    if (c != '"' && c != '\\' && c >= 0x20) continue;  // a fresh chunk, plain bytes first
    Skip();
    if (c == '"') break;
    if (c < 0x20) return Invalid(c, "in string literal");
    // Only a backslash gets this far. Peek may refill here, so an escape can be split between
    // chunks.
    const int e = Peek();
    if (e == kEof) return EndOfInput();
    Skip();
    char plain;
    switch (e) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u': {
        char32_t r;
        std::string error;
        if (!ReadHex4(r, error)) return std::unexpected(error);
        if (high != 0 && IsLowSurrogate(r)) {
          text::AppendRune(text_, 0x10000 + ((high - 0xD800) << 10) + (r - 0xDC00));
          high = 0;
          continue;
        }
        flush_high();
        if (IsHighSurrogate(r)) {
          high = r;
        } else {
          text::AppendRune(text_, r);  // a lone low surrogate becomes U+FFFD
        }
        continue;
      }
      default:
        return Invalid(e, "in string escape code");
    }
    flush_high();
    text_.push_back(plain);
  }
  flush_high();
  // Repairs the whole text and not each run, since a multi-byte sequence may be split between two
  // chunks.
  if (!ascii) SanitizeUtf8(text_);
  if (token == Token::kKey) {
    // A key is only half a pair, so it must not go through AfterValue.
    expect_ = Expect::kColon;
    return token;
  }
  return AfterValue(token);
}

// Checks the form only; the digits are not stored. The byte that ends the number stays unread for
// the next state.
std::expected<Token, std::string> Tokenizer::Number() {
  const auto digits = [this] {
    while (IsDigit(Peek())) Skip();
  };
  // Each part must start with a digit; an end of input there leaves the
  // number unfinished.
  const auto need_digit = [this](std::string_view context) -> std::expected<void, std::string> {
    const int c = Peek();
    if (c == kEof) return std::unexpected(EndOfInput().error());
    if (!IsDigit(c)) return std::unexpected(Invalid(c, context).error());
    return {};
  };

  if (Peek() == '-') {
    Skip();
    if (auto ok = need_digit("in numeric literal"); !ok) return std::unexpected(ok.error());
  }
  // A leading zero stands alone: in [01] the number is 0, and the 1 is then refused as following
  // an array element.
  if (Peek() == '0') {
    Skip();
  } else {
    digits();
  }
  if (Peek() == '.') {
    Skip();
    if (auto ok = need_digit("after decimal point in numeric literal"); !ok)
      return std::unexpected(ok.error());
    digits();
  }
  if (const int c = Peek(); c == 'e' || c == 'E') {
    Skip();
    if (const int sign = Peek(); sign == '+' || sign == '-') Skip();
    if (auto ok = need_digit("in exponent of numeric literal"); !ok)
      return std::unexpected(ok.error());
    digits();
  }
  // The end of input may end a number, as in 12, but a failed read also looks like kEof and would
  // pass off a cut number as whole.
  if (!error_.empty()) return std::unexpected(error_);  // the read behind the number failed
  return AfterValue(Token::kNumber);
}

std::expected<Token, std::string> Tokenizer::Literal(std::string_view word, Token token) {
  Skip();  // the first letter chose the word
  for (std::size_t i = 1; i < word.size(); ++i) {
    const int c = Peek();
    if (c == kEof) return EndOfInput();
    if (c != word[i]) {
      std::string context = "in literal ";
      context += word;
      context += " (expecting '";
      context += word[i];
      context += "')";
      return Invalid(c, context);
    }
    Skip();
  }
  // What follows the word is not looked at: truex passes at the top level, while in an array the x
  // fails on the next call.
  return AfterValue(token);
}

}  // namespace platform::json
