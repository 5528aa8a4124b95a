// A set of command-line options and the parser for them. Options have long
// names after one or two dashes, with the value attached or following:
//
//   -date 2024-01-15   --date=2024-01-15   -verbose   -verbose=false
//
// Parsing stops at the first argument that is not an option ("file", a lone
// "-") and after "--"; those that follow are left for the caller (Args).
// -h and -help, unless defined as options, ask for the help text; its second
// lines start with four blanks and a tab (→ here):
//
//   Usage of prog:
//     -date string
//       →The date to display (default "2024-01-15")
//     -verbose
//       →Say more
//
// A malformed command line writes one message line and the help text.
#pragma once

#include <cstdio>
#include <deque>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/flag/value.h"

namespace platform::flag {

enum class ErrorHandling {
  kContinueOnError,  // Parse returns why it stopped
  kExitOnError,      // the process ends: status 2 when malformed, 0 for help
};

// Why parsing ended early. The text has been written by then.
struct ParseError {
  enum Kind { kHelpRequested, kMalformed };
  Kind kind;
  std::string message;  // the message line without its line feed; empty for help
};

class FlagSet {
 public:
  FlagSet(std::string_view name, ErrorHandling handling) : name_(name), handling_(handling) {}

  // Where messages and the help text go; standard error unless set.
  void SetOutput(std::FILE* output) { output_ = output; }

  // Each definition takes a name without dashes, unique in the set, not
  // starting with "-" and without "="; usage is the help text. Both are kept
  // as views: they must outlive the set (string literals do). The default
  // shown in the help text is the value's text form at definition.

  // A text option; the text it returns lives as long as the set.
  std::string* String(std::string_view name, std::string_view value, std::string_view usage);
  // A text option whose default costs something to find (today's date):
  // make_default runs only when the help text is written or when Parse
  // leaves the option unset. Until Parse has filled it, the text is empty.
  std::string* String(std::string_view name, std::function<std::string()> make_default,
                      std::string_view usage);
  // An on/off option; the flag it returns lives as long as the set.
  bool* Bool(std::string_view name, bool value, std::string_view usage);
  // An option on the caller's value, which must outlive the set.
  void Var(Value& value, std::string_view name, std::string_view usage);

  // Sets the options from the arguments, which follow the program's name.
  // In exit-on-error mode it returns only on success.
  std::expected<void, ParseError> Parse(std::span<const char* const> arguments);
  // The arguments after the options: a view into those given to Parse.
  std::span<const char* const> Args() const { return rest_; }

  // "Usage of NAME:", then two lines per option, sorted by name.
  std::string HelpText() const;

 private:
  struct Flag {
    std::string_view name;
    std::string_view usage;
    Value* value = nullptr;
    bool text = false;  // defined by String: "string", default in quotes
    std::string default_text;
    std::function<std::string()> make_default = nullptr;  // when set, default_text is not yet known
    bool set = false;                                     // by Parse
    std::variant<std::monostate, StringValue, BoolValue> owned;  // of a String or Bool option
  };

  Flag& Define(std::string_view name, std::string_view usage);
  Flag* Find(std::string_view name);
  ParseError Fail(std::string message);
  ParseError Help();
  void Write(const std::string& out) const;

  std::string name_;
  ErrorHandling handling_;
  std::FILE* output_ = stderr;
  std::deque<Flag> flags_;  // in definition order; a deque keeps their addresses
  std::span<const char* const> rest_;
};

}  // namespace platform::flag
