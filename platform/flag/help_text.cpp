/*
 * Builds the help text in one pass over the options sorted by name, asking each value object
 * whether it is on/off and what its unset text form is. It sets no option, but calls a given
 * make_default each time it runs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/flag/flag_set.h"
#include "platform/text/quote.h"

namespace platform::flag {

namespace {

constexpr std::string_view kUsageIndent = "\n    \t";

}  // namespace

std::string FlagSet::HelpText() const {
  std::string out;
  if (name_.empty()) {
    out = "Usage:\n";
  } else {
    out = "Usage of ";
    out += name_;
    out += ":\n";
  }
  // Pointers are sorted, so flags_ keeps its definition order and no Flag is copied.
  std::vector<const Flag*> sorted;
  sorted.reserve(flags_.size());
  for (const Flag& flag : flags_) sorted.push_back(&flag);
  std::ranges::sort(sorted, {}, &Flag::name);
  for (const Flag* each : sorted) {
    const Flag& flag = *each;
    out += "  -";
    out += flag.name;
    if (!flag.value->IsBool()) out += flag.text ? " string" : " value";
    // A help text of several lines keeps them all indented.
    for (std::size_t start = 0;;) {
      std::size_t end = flag.usage.find('\n', start);
      out += kUsageIndent;
      // On the last line end is npos, and append cuts the oversized count at the end of usage.
      out.append(flag.usage, start, end - start);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::string found;
    if (flag.make_default != nullptr) found = flag.make_default();
    const std::string& default_text = flag.make_default != nullptr ? found : flag.default_text;
    if (default_text != flag.value->ZeroString()) {
      out += " (default ";
      out += flag.text ? text::Quote(default_text) : default_text;
      out += ')';
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform::flag
