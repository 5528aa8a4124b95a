// A pull tokenizer for one JSON value (RFC 8259), read from a Source in
// chunks. It checks the grammar as it goes and stops right after the value,
// never reading what follows. Its messages name the offending byte, taken as
// a character, and what was expected there:
//
//   {"a" 1}   -> invalid character '1' after object key
//   [1 2]     -> invalid character '2' after array element
//   "\q"      -> invalid character 'q' in string escape code
//   (empty)   -> EOF          [1,   -> unexpected EOF
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <string>

#include "platform/json/source.h"

namespace platform::json {

enum class Token {
  kBeginObject,
  kEndObject,
  kBeginArray,
  kEndArray,
  kKey,     // an object key; its text is in text()
  kString,  // its text is in text()
  kNumber,
  kBool,
  kNull,
  kEnd,  // the value is complete
};

// Containers may nest this deep; deeper input is refused, not followed.
inline constexpr std::size_t kMaxDepth = 10000;

class Tokenizer {
 public:
  explicit Tokenizer(Source& source) : source_(source) {}

  // The next token, or the message of the first syntax or read error; after
  // an error or kEnd every call answers the same.
  std::expected<Token, std::string> Next();

  // The decoded text of the last kKey or kString: escapes resolved, bytes
  // that are not UTF-8 replaced by U+FFFD.
  const std::string& text() const { return text_; }

  // How many containers are open.
  std::size_t depth() const { return stack_.size(); }

 private:
  enum class Expect {
    kValue,
    kValueOrArrayEnd,
    kKeyOrObjectEnd,
    kKey,
    kColon,
    kCommaOrObjectEnd,
    kCommaOrArrayEnd,
    kDone,
  };

  static constexpr int kEof = -1;

  int Peek();  // the next byte, or kEof; a read error is kept in error_
  int PeekNonSpace();
  void Skip() { ++pos_; }

  std::expected<Token, std::string> Fail(std::string message);
  std::expected<Token, std::string> Invalid(int c, std::string_view context);
  std::expected<Token, std::string> EndOfInput();
  std::expected<Token, std::string> Value(int c);
  std::expected<Token, std::string> Open(char kind, Token token);
  std::expected<Token, std::string> Close(Token token);
  std::expected<Token, std::string> String(Token token);
  std::expected<Token, std::string> Number();
  std::expected<Token, std::string> Literal(std::string_view word, Token token);
  Token AfterValue(Token token);
  bool ReadHex4(char32_t& value, std::string& error);

  Source& source_;
  std::array<char, 4096> buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool started_ = false;  // a byte of the value has been seen
  std::string error_;     // once set, the answer to every call
  Expect expect_ = Expect::kValue;
  std::string stack_;  // 'o' or 'a' per open container; a short one needs no allocation
  std::string text_;
};

}  // namespace platform::json
