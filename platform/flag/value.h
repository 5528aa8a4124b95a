// The values that command-line options set. An option's value object takes
// its text from the command line, gives its text form for the help text, and
// says whether it is an on/off value (one that stands alone: -v, -v=false).
//
//   BoolValue v(false);  v.Set("True");  v.String()  -> "true"
//                        v.Set("yes")    -> error "parse error"
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace platform::flag {

class Value {
 public:
  virtual ~Value() = default;

  // Takes the option's argument; the error is the reason, shown after the
  // option's name in the failure message.
  virtual std::expected<void, std::string> Set(std::string_view text) = 0;
  // The text form; a value's form at definition is the default the help
  // text shows.
  virtual std::string String() const = 0;
  // The text form of a fresh, unset value of this type. The help text leaves
  // out a default equal to it.
  virtual std::string ZeroString() const = 0;
  // An on/off value is set from "true" when given alone, and it never takes
  // the next argument as its value.
  virtual bool IsBool() const { return false; }
};

// "1", "t", "T", "TRUE", "true", "True" and "0", "f", "F", "FALSE", "false",
// "False"; any other text fails with the reason "parse error".
std::expected<bool, std::string> ParseBool(std::string_view text);

// A text, stored as given.
class StringValue final : public Value {
 public:
  explicit StringValue(std::string_view initial) : text_(initial) {}

  std::expected<void, std::string> Set(std::string_view text) override;
  std::string String() const override { return text_; }
  std::string ZeroString() const override { return {}; }

  std::string& text() { return text_; }

 private:
  std::string text_;
};

// On or off; the text form is "true" or "false".
class BoolValue final : public Value {
 public:
  explicit BoolValue(bool initial) : on_(initial) {}

  std::expected<void, std::string> Set(std::string_view text) override;
  std::string String() const override { return on_ ? "true" : "false"; }
  std::string ZeroString() const override { return "false"; }
  bool IsBool() const override { return true; }

  bool& on() { return on_; }

 private:
  bool on_;
};

}  // namespace platform::flag
