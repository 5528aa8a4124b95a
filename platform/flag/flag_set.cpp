#include "platform/flag/flag_set.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <optional>

#include "platform/text/quote.h"

namespace platform::flag {

std::string* FlagSet::String(std::string_view name, std::string_view value,
                             std::string_view usage) {
  auto owned = std::make_unique<StringValue>(value);
  StringValue& held = *owned;
  Define(name, usage, held, std::move(owned), /*text=*/true);
  return &held.text();
}

bool* FlagSet::Bool(std::string_view name, bool value, std::string_view usage) {
  auto owned = std::make_unique<BoolValue>(value);
  BoolValue& held = *owned;
  Define(name, usage, held, std::move(owned), /*text=*/false);
  return &held.on();
}

void FlagSet::Var(Value& value, std::string_view name, std::string_view usage) {
  Define(name, usage, value, nullptr, /*text=*/false);
}

void FlagSet::Define(std::string_view name, std::string_view usage, Value& value,
                     std::unique_ptr<Value> owned, bool text) {
  // Names are the program's own constants, so a bad one is a fault in the program.
  assert(!name.empty() && name[0] != '-' && name.find('=') == std::string_view::npos);
  auto at = std::ranges::lower_bound(flags_, name, {}, &Flag::name);
  assert(at == flags_.end() || at->name != name);
  flags_.insert(at, Flag{.name = std::string(name),
                         .usage = std::string(usage),
                         .default_text = value.String(),
                         .value = &value,
                         .owned = std::move(owned),
                         .text = text});
}

FlagSet::Flag* FlagSet::Find(std::string_view name) {
  auto at = std::ranges::lower_bound(flags_, name, {}, &Flag::name);
  return at != flags_.end() && at->name == name ? &*at : nullptr;
}

std::expected<void, ParseError> FlagSet::Parse(std::span<const char* const> arguments) {
  rest_ = arguments;
  while (!rest_.empty()) {
    std::string_view arg = rest_.front();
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
    rest_ = rest_.subspan(1);

    std::optional<std::string_view> value;
    if (auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    Flag* flag = Find(name);
    if (flag == nullptr) {
      if (name == "help" || name == "h") return std::unexpected(Help());
      return std::unexpected(Fail("flag provided but not defined: -" + std::string(name)));
    }

    if (flag->value->IsBool()) {
      // An on/off option never takes the next argument: "-v false" leaves "false".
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
    if (auto set = flag->value->Set(*value); !set) {
      return std::unexpected(Fail("invalid value " + text::Quote(*value) + " for flag -" +
                                  std::string(name) + ": " + set.error()));
    }
  }
  return {};
}

ParseError FlagSet::Fail(std::string message) {
  std::string out = message;
  out += '\n';
  out += HelpText();
  Write(out);
  if (handling_ == ErrorHandling::kExitOnError) std::exit(2);
  return ParseError{.kind = ParseError::kMalformed, .message = std::move(message)};
}

ParseError FlagSet::Help() {
  Write(HelpText());
  if (handling_ == ErrorHandling::kExitOnError) std::exit(0);
  return ParseError{.kind = ParseError::kHelpRequested, .message = {}};
}

void FlagSet::Write(const std::string& out) const {
  // Nothing useful can be done when the message itself cannot be written.
  std::fwrite(out.data(), 1, out.size(), output_);
}

}  // namespace platform::flag
