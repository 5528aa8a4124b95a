// For tests: an environment holding only the variables a test gives it.
//
//   FakeEnvironment env{{"ZONEINFO", "/tmp/zones"}};
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/env/environment.h"

namespace platform::env::testing {

// Variables given by the test; everything else is unset.
class FakeEnvironment final : public Environment {
 public:
  FakeEnvironment() = default;
  FakeEnvironment(std::initializer_list<std::pair<std::string, std::string>> vars) : vars_(vars) {}

  std::optional<std::string_view> Get(const char* name) const override {
    ++reads_;
    for (const auto& [key, value] : vars_) {
      if (key == name) return std::string_view(value);
    }
    return std::nullopt;
  }

  void Set(const std::string& name, const std::string& value) {
    for (auto& [key, v] : vars_) {
      if (key == name) {
        v = value;
        return;
      }
    }
    vars_.emplace_back(name, value);
  }

  int reads() const { return reads_; }

 private:
  std::vector<std::pair<std::string, std::string>> vars_;
  mutable int reads_ = 0;
};

}  // namespace platform::env::testing
