// Test helpers: a comma list option value, as a program would define one, and
// a memory stream standing in for standard error.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/flag/value.h"
#include "platform/testing/memory_stream.h"

namespace platform::flag::testing {

// "a,b" sets [a b]; each use replaces the list.
class ListValue final : public Value {
 public:
  std::expected<void, std::string> Set(std::string_view text) override {
    items.clear();
    for (std::size_t start = 0;;) {
      std::size_t comma = text.find(',', start);
      items.emplace_back(text.substr(start, comma - start));
      if (comma == std::string_view::npos) return {};
      start = comma + 1;
    }
  }
  std::string String() const override {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ' ';
      out += items[i];
    }
    return out + "]";
  }
  std::string ZeroString() const override { return "[]"; }

  std::vector<std::string> items;
};

using platform::testing::MemoryStream;

}  // namespace platform::flag::testing
