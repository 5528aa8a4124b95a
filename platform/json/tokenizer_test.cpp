/*
 * Drives the tokenizer from memory and from a source that fails, checking error messages, decoded
 * text, the nesting limit and how much input is read. Inputs are repeated in small chunks, because
 * refills can fall inside a token and must not change the result.
 */
#include "platform/json/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform::json {
namespace {

// Reads the whole value: "ok", or the message that ended it.
std::string Scan(std::string_view json, std::size_t chunk = SIZE_MAX) {
  // With chunk at 1 each Read delivers a single byte, so Peek has to refill for every byte of the
  // input.
  MemorySource source(json, chunk);
  Tokenizer tokens(source);
  // Ends for any input, since each token consumes at least one byte until an error or kEnd
  // returns.
  for (;;) {
    const auto t = tokens.Next();
    if (!t) return t.error();
    if (*t == Token::kEnd) return "ok";
  }
}

// Covers each state of the grammar with input that breaks off and input that goes wrong. A byte
// order mark is reported by its first byte alone, 0xEF, shown as U+00EF. The "ok" cases with
// trailing text show that checking ends with the value.
TEST(Tokenizer, SyntaxMessagesNameTheCharacterAndWhatWasExpected) {
  struct Case {
    std::string_view json, message;
  } cases[] = {
      {"", "EOF"},
      {" \t\r\n", "EOF"},
      {"[1,", "unexpected EOF"},
      {R"({"a")", "unexpected EOF"},
      {R"("abc)", "unexpected EOF"},
      {"tru", "unexpected EOF"},
      {"-", "unexpected EOF"},
      {"1.", "unexpected EOF"},
      {R"("\u12)", "unexpected EOF"},
      {R"("\)", "unexpected EOF"},
      {R"({"a":)", "unexpected EOF"},
      {"x", "invalid character 'x' looking for beginning of value"},
      {"\xEF\xBB\xBF{}", "invalid character '\xC3\xAF' looking for beginning of value"},
      {std::string_view("\0", 1), R"(invalid character '\x00' looking for beginning of value)"},
      {"[1,]", "invalid character ']' looking for beginning of value"},
      {"[}", "invalid character '}' looking for beginning of value"},
      {"{1}", "invalid character '1' looking for beginning of object key string"},
      {R"({"a":1,})", "invalid character '}' looking for beginning of object key string"},
      {R"({"a" 1})", "invalid character '1' after object key"},
      {R"({"a":1 "b":2})", R"(invalid character '"' after object key:value pair)"},
      {"[1 2]", "invalid character '2' after array element"},
      {"[01]", "invalid character '1' after array element"},
      {R"({"a":01})", "invalid character '1' after object key:value pair"},
      {"\"a\nb\"", R"(invalid character '\n' in string literal)"},
      {"\"a\tb\"", R"(invalid character '\t' in string literal)"},
      {R"("\q")", "invalid character 'q' in string escape code"},
      {R"("\u12G4")", R"(invalid character 'G' in \u hexadecimal character escape)"},
      {"-x", "invalid character 'x' in numeric literal"},
      {"[1.x]", "invalid character 'x' after decimal point in numeric literal"},
      {"[1ex]", "invalid character 'x' in exponent of numeric literal"},
      {"tx", "invalid character 'x' in literal true (expecting 'r')"},
      {"fx", "invalid character 'x' in literal false (expecting 'a')"},
      {"nx", "invalid character 'x' in literal null (expecting 'u')"},
      {"trUe", "invalid character 'U' in literal true (expecting 'u')"},
      {"fa1se", "invalid character '1' in literal false (expecting 'l')"},
      {"nul1", "invalid character '1' in literal null (expecting 'l')"},
      {"[\x7F]", R"(invalid character '\x7f' looking for beginning of value)"},
      {"[\x85]", R"(invalid character '\u0085' looking for beginning of value)"},
      {R"({"a":[1,{"b":[true,false,null,-0.5e+3,"\"\\\/\b\f\n\r\t\u00e9"]}]})", "ok"},
      {"{} x", "ok"},  // what follows the value is never read
      {"[1] ]]] {", "ok"},
      {"12x", "ok"},  // a number at the top ends where the digits end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.json), c.message) << testing::PrintToString(c.json);
    // The same message is due when every escape, literal and number is cut between reads.
    EXPECT_EQ(Scan(c.json, 1), c.message) << "byte by byte: " << testing::PrintToString(c.json);
  }
}

// One byte per read makes reads() count the bytes fetched: two for the braces. The kEnd comes from
// kDone without a Peek, so the third byte is not asked for.
TEST(Tokenizer, StopsReadingAtTheEndOfTheValue) {
  MemorySource source("{}{{{{", 1);
  Tokenizer tokens(source);
  // value() throws on an error, so a failure ends the test instead of looping for ever.
  while (tokens.Next().value() != Token::kEnd) {
  }
  EXPECT_EQ(source.reads(), 2);
}

TEST(Tokenizer, RefusesNestingBeyondTheLimit) {
  // The last bracket is refused as it opens, before the missing closing brackets could give
  // "unexpected EOF".
  EXPECT_EQ(Scan(std::string(kMaxDepth + 1, '[')), "exceeded max depth");
  EXPECT_EQ(Scan(std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']')), "ok");
}

// Expected texts are spelled as UTF-8 bytes. A lone surrogate half gives one U+FFFD, and so does
// each of the stray bytes 0xFF and 0xC3.
TEST(Tokenizer, DecodesEscapesAndRepairsText) {
  struct Case {
    std::string_view json, text;
  } cases[] = {
      {R"("a\"\\\/\b\f\n\r\tz")", "a\"\\/\b\f\n\r\tz"},
      {R"("\u00e9\u6771")", "\xC3\xA9\xE6\x9D\xB1"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},                    // a surrogate pair
      {R"("\ud83dx")", "\xEF\xBF\xBDx"},                            // a high half alone
      {R"("\ude00")", "\xEF\xBF\xBD"},                              // a low half alone
      {R"("\ud83d\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // a high half, then a pair
      {"\"a\xFF\xC3\"", "a\xEF\xBF\xBD\xEF\xBF\xBD"},               // bytes that are not UTF-8
      {"\"\xC3\xA9\"", "\xC3\xA9"},
      {"\"\xC3\"", "\xEF\xBF\xBD"},  // a sequence cut by the closing quote
      {R"("Europe/Berlin\u0020and\tmore plain text")", "Europe/Berlin and\tmore plain text"},
  };
  for (const auto& c : cases) {
    // Chunks of 1 and 3 put refills inside escapes, between surrogate halves and within multi-byte
    // sequences.
    for (const std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{3}}) {
      MemorySource source(c.json, chunk);
      Tokenizer tokens(source);
      // value_or turns an error into kEnd, which fails the comparison without throwing. ASSERT
      // stops there, since text() means nothing without a kString.
      ASSERT_EQ(tokens.Next().value_or(Token::kEnd), Token::kString) << c.json;
      EXPECT_EQ(tokens.text(), c.text) << c.json << " in chunks of " << chunk;
    }
  }
}

// Delivers one opening bracket, then fails on every later call. It needs a buffer of at least one
// byte.
class FailingSource final : public Source {
 public:
  std::expected<std::size_t, std::string> Read(std::span<char> buf) override {
    if (served_) return std::unexpected("read /x: Input/output error");
    served_ = true;
    buf[0] = '[';
    return 1;
  }

 private:
  bool served_ = false;
};

TEST(Tokenizer, PassesOnAReadFailure) {
  FailingSource source;
  Tokenizer tokens(source);
  // Open does not look past the bracket, so the first token arrives before the failure is met.
  EXPECT_EQ(tokens.Next().value_or(Token::kEnd), Token::kBeginArray);
  EXPECT_EQ(tokens.Next().error(), "read /x: Input/output error");
  // Answered from error_ at the top of Next, without another Read.
  EXPECT_EQ(tokens.Next().error(), "read /x: Input/output error");
}

}  // namespace
}  // namespace platform::json
