/*
 * Decodes one JSON value from a token stream straight into the caller's lists, without building a
 * tree. Decode passes an object to Members, which matches each key and gives its value to List or
 * SkipValue. Tokenizer errors return at once through all these levels, while a value of the wrong
 * kind is noted in type_error_ and returned after the rest has been read. The lists may therefore
 * have changed even when an error comes back.
 */
#include "platform/json/decoder.h"

#include <utf8proc.h>

#include "platform/json/tokenizer.h"
#include "platform/text/utf8.h"

namespace platform::json {

namespace {

std::string_view KindName(Token token) {
  switch (token) {
    case Token::kString:
      return "string";
    case Token::kNumber:
      return "number";
    case Token::kBool:
      return "bool";
    case Token::kBeginArray:
      return "array";
    case Token::kBeginObject:
      return "object";
    default:
      return "null";
  }
}

// A representative of r's class under simple case folding. Lower-casing the
// upper case gives it for every code point but the Turkic dotted capital I
// and dotless small i, which simple folding leaves alone.
char32_t Fold(char32_t r) {
  if (r < 0x80) return (r >= 'A' && r <= 'Z') ? r + ('a' - 'A') : r;
  if (r == 0x130 || r == 0x131) return r;
  // Going up first joins letters that share a capital: sigma U+03C3 and final sigma U+03C2 both
  // rise to U+03A3 and come down as U+03C3.
  const auto upper = utf8proc_toupper(static_cast<utf8proc_int32_t>(r));
  return static_cast<char32_t>(utf8proc_tolower(upper));
}

class RecordDecoder {
 public:
  RecordDecoder(Source& source, const Record& record) : tokens_(source), record_(record) {}

  std::expected<Decoded, std::string> Decode() {
    const auto first = tokens_.Next();
    if (!first) return std::unexpected(first.error());
    if (*first == Token::kNull) return Decoded::kNull;
    if (*first == Token::kBeginObject) {
      if (auto ok = Members(); !ok) return std::unexpected(ok.error());
    } else {
      // Noted before skipping, but a syntax error inside the skipped value still wins.
      Mismatch(*first, nullptr, false, "object");
      if (auto ok = SkipValue(*first); !ok) return std::unexpected(ok.error());
    }
    if (!type_error_.empty()) return std::unexpected(type_error_);
    return Decoded::kRecord;
  }

 private:
  using Status = std::expected<void, std::string>;

  std::expected<Token, std::string> Next() { return tokens_.Next(); }

  // Notes a value of the wrong kind at NAME, NAME.key or NAME.key element;
  // only the first one is reported.
  void Mismatch(Token found, const StringListField* field, bool element, std::string_view type) {
    if (!type_error_.empty()) return;
    type_error_ = "json: cannot unmarshal ";
    type_error_ += KindName(found);
    type_error_ += " into ";
    type_error_ += record_.name;
    if (field != nullptr) {
      type_error_ += '.';
      type_error_ += field->key;
    }
    if (element) type_error_ += " element";
    type_error_ += " of type ";
    type_error_ += type;
  }

  // Reads the rest of a value whose first token has been taken.
  Status SkipValue(Token first) {
    if (first != Token::kBeginArray && first != Token::kBeginObject) return {};
    // The opening bracket already counts in depth(): if that is now 3, outer is 2, and reading
    // stops once the matching close brings it back to 2.
    const std::size_t outer = tokens_.depth() - 1;
    while (tokens_.depth() > outer) {
      if (auto t = Next(); !t) return std::unexpected(t.error());
    }
    return {};
  }

  // Two passes let an exact key beat an earlier folded one: with fields "kinds" and "Kinds", the
  // key "Kinds" takes the second, and "KINDS" takes the first. Null means that the member is to be
  // skipped.
  const StringListField* Match(std::string_view key) const {
    for (const StringListField& field : record_.fields) {
      if (field.key == key) return &field;
    }
    for (const StringListField& field : record_.fields) {
      if (EqualFold(field.key, key)) return &field;
    }
    return nullptr;
  }

  Status Members() {
    for (;;) {
      const auto key = Next();
      if (!key) return std::unexpected(key.error());
      if (*key == Token::kEndObject) return {};
      // Matched before the next token is taken, as the value may be a string with a text of its
      // own.
      const StringListField* field = Match(tokens_.text());
      const auto value = Next();
      if (!value) return std::unexpected(value.error());
      const Status ok = field != nullptr ? List(*value, *field) : SkipValue(*value);
      if (!ok) return ok;
    }
  }

  Status List(Token first, const StringListField& field) {
    if (first == Token::kNull) {
      field.list->clear();
      return {};
    }
    if (first != Token::kBeginArray) {
      Mismatch(first, &field, false, "list of strings");
      return SkipValue(first);
    }
    // Cleared only once an array has begun, so a value such as 5 leaves the list as it was. A
    // repeated key starts afresh instead of appending.
    field.list->clear();
    for (;;) {
      const auto element = Next();
      if (!element) return std::unexpected(element.error());
      switch (*element) {
        case Token::kEndArray:
          return {};
        case Token::kString:
          field.list->push_back(tokens_.text());
          break;
        case Token::kNull:
          field.list->emplace_back();
          break;
        default:
          // A wrong element adds nothing and the loop goes on: [1, "a"] leaves {"a"} in the list
          // and a type failure noted.
          Mismatch(*element, &field, true, "string");
          if (auto ok = SkipValue(*element); !ok) return ok;
      }
    }
  }

  Tokenizer tokens_;
  const Record& record_;
  std::string type_error_;
};

}  // namespace

// Each side advances by the size of its own rune, because equal keys can differ in length: "s" is
// one byte and the long s two. Comparing byte lengths first would reject such pairs.
bool EqualFold(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const text::DecodedRune ra = text::DecodeRune(a);
    const text::DecodedRune rb = text::DecodeRune(b);
    if (ra.rune != rb.rune && Fold(ra.rune) != Fold(rb.rune)) return false;
    a.remove_prefix(ra.size);
    b.remove_prefix(rb.size);
  }
  // A key that is only a prefix of the other leaves text over and is not equal.
  return a.empty() && b.empty();
}

std::expected<Decoded, std::string> DecodeRecord(Source& source, const Record& record) {
  return RecordDecoder(source, record).Decode();
}

}  // namespace platform::json
