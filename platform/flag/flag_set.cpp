/*
 * Defines command-line options and parses arguments into them. Each definition adds a Flag whose
 * value pointer leads to storage the Flag owns or to a caller's Value, and Parse finds the Flag by
 * name and hands it the text. All definitions must therefore come before Parse. Failures and help
 * requests write the help text, then either end the process or return a ParseError, depending on
 * handling_.
 */
#include "platform/flag/flag_set.h"

#include <cassert>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/process/stdio.h"
#include "platform/text/quote.h"

namespace platform::flag {

std::string* FlagSet::String(std::string_view name, std::string_view value,
                             std::string_view usage) {
  Flag& flag = Define(name, usage);
  StringValue& held = flag.owned.emplace<StringValue>(value);
  // This pointer and the returned one refer to the value held in flag.owned, so the Flag must stay
  // where it is while later options are added.
  flag.value = &held;
  flag.text = true;
  flag.default_text = held.text();
  return &held.text();
}

// The text stays empty until Parse succeeds without the option being given; only then does
// make_default run, so a costly default is not computed needlessly.
std::string* FlagSet::String(std::string_view name, std::function<std::string()> make_default,
                             std::string_view usage) {
  Flag& flag = Define(name, usage);
  StringValue& held = flag.owned.emplace<StringValue>(std::string_view());
  flag.value = &held;
  flag.text = true;
  flag.make_default = std::move(make_default);
  return &held.text();
}

bool* FlagSet::Bool(std::string_view name, bool value, std::string_view usage) {
  Flag& flag = Define(name, usage);
  BoolValue& held = flag.owned.emplace<BoolValue>(value);
  flag.value = &held;
  flag.default_text = held.String();
  return &held.on();
}

// The caller keeps ownership, so the value must outlive its use here. It must already hold its
// default, because the default text is taken now.
void FlagSet::Var(Value& value, std::string_view name, std::string_view usage) {
  Flag& flag = Define(name, usage);
  flag.value = &value;
  flag.default_text = value.String();
}

FlagSet::Flag& FlagSet::Define(std::string_view name, std::string_view usage) {
  // Names are the program's own constants, so a bad one is a fault in the program.
  assert(!name.empty() && name[0] != '-' && name.find('=') == std::string_view::npos);
  // Find returns the first match, so a second option of the same name could never be reached.
  assert(Find(name) == nullptr);
  Flag& flag = flags_.emplace_back();
  flag.name = name;
  flag.usage = usage;
  return flag;
}

FlagSet::Flag* FlagSet::Find(std::string_view name) {
  // A handful of options: a plain walk beats keeping them sorted. Names are
  // compared by hand; the C library's memcmp would cost more to reach at its
  // first call than the comparison itself.
  const auto same = [name](std::string_view other) {
    if (other.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (other[i] != name[i]) return false;
    }
    return true;
  };
  for (Flag& flag : flags_) {
    if (same(flag.name)) return &flag;
  }
  return nullptr;
}

// Options are read up to the first argument that is not one, and rest_ is left at what follows.
// With a text option "o", "-o=a x -o" sets "a" and leaves "x -o".
std::expected<void, ParseError> FlagSet::Parse(std::span<const char* const> arguments) {
  rest_ = arguments;
  while (!rest_.empty()) {
    std::string_view arg = rest_.front();
    // An empty argument, a lone "-" or a plain word stops the parse and stays in rest_. The length
    // check also guarantees that name[0] exists below.
    if (arg.size() < 2 || arg[0] != '-') break;
    std::string_view name = arg.substr(1);
    if (name[0] == '-') {
      name.remove_prefix(1);
      if (name.empty()) {  // "--" ends the options
        rest_ = rest_.subspan(1);
        break;
      }
    }
    if (name[0] == '-' || name[0] == '=') {
      return std::unexpected(Fail("bad flag syntax: " + std::string(arg)));
    }
    // The option is consumed before its lookup, so rest_.front() is the candidate for its value
    // further down.
    rest_ = rest_.subspan(1);

    std::optional<std::string_view> value;
    // Only the first "=" splits: "-o=a=b" gives "a=b", and "-o=" gives an empty value, which still
    // counts as given.
    if (auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    Flag* flag = Find(name);
    if (flag == nullptr) {
      // Reached only when the program has not defined the name itself, so its own "h" or "help"
      // option takes precedence.
      if (name == "help" || name == "h") return std::unexpected(Help());
      return std::unexpected(Fail("flag provided but not defined: -" + std::string(name)));
    }

    if (flag->value->IsBool()) {
      // An on/off option never takes the next argument: "-v false" leaves "false".
      flag->set = true;
      // A bare "-v" is stored as "true", while "-v=text" passes its text on; the two failure
      // messages below tell these forms apart.
      auto set = flag->value->Set(value.value_or("true"));
      if (!set && value) {
        return std::unexpected(Fail("invalid boolean value " + text::Quote(*value) + " for -" +
                                    std::string(name) + ": " + set.error()));
      }
      if (!set) {
        return std::unexpected(
            Fail("invalid boolean flag " + std::string(name) + ": " + set.error()));
      }
      continue;
    }
    if (!value) {
      if (rest_.empty()) {
        return std::unexpected(Fail("flag needs an argument: -" + std::string(name)));
      }
      value = rest_.front();  // whatever it is, even "-x" or "--"
      rest_ = rest_.subspan(1);
    }
    // Records that the option was given, whatever its text, so an explicit empty value is not
    // replaced by a made default.
    flag->set = true;
    if (auto set = flag->value->Set(*value); !set) {
      return std::unexpected(Fail("invalid value " + text::Quote(*value) + " for flag -" +
                                  std::string(name) + ": " + set.error()));
    }
  }
  // Runs only after all options parsed without error. Clearing make_default keeps a second Parse
  // from computing it again.
  for (Flag& flag : flags_) {
    if (flag.make_default != nullptr && !flag.set) {
      flag.default_text = flag.make_default();
      flag.make_default = nullptr;
      (void)flag.value->Set(flag.default_text);  // a text value takes any text
    }
  }
  return {};
}

// With kExitOnError this does not return and the exit status is 2; otherwise the caller gets the
// message without the help text.
ParseError FlagSet::Fail(std::string message) {
  std::string out = message;
  out += '\n';
  out += HelpText();
  Write(out);
  if (handling_ == ErrorHandling::kExitOnError) std::exit(2);
  return ParseError{.kind = ParseError::kMalformed, .message = std::move(message)};
}

// Asking for help is not a failure, so the exit status is 0, yet Parse still returns an error
// value to make the caller stop.
ParseError FlagSet::Help() {
  Write(HelpText());
  if (handling_ == ErrorHandling::kExitOnError) std::exit(0);
  return ParseError{.kind = ParseError::kHelpRequested, .message = {}};
}

void FlagSet::Write(const std::string& out) const {
  // Nothing useful can be done when the message itself cannot be written.
  process::Write(output_, out);
}

}  // namespace platform::flag
