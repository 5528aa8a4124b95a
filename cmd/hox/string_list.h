// The value of -timezones: a comma-separated list that each use replaces.
//
//   Set("a,,b")  -> {"a", "", "b"}    String() -> "[a  b]"
//   Set("")      -> {""}              a fresh list's String() -> "[]"
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/flag/value.h"

namespace hox::cmd {

class stringList final : public platform::flag::Value {
 public:
  // Cuts at every comma; pieces are kept untrimmed, empty ones included.
  std::expected<void, std::string> Set(std::string_view text) override;
  std::string String() const override;
  std::string ZeroString() const override { return "[]"; }

  const std::vector<std::string>& values() const { return values_; }
  // The list, handed over: the value is empty afterwards.
  std::vector<std::string> Take() { return std::move(values_); }

 private:
  std::vector<std::string> values_;
};

}  // namespace hox::cmd
