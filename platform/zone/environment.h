// Environment variables behind an interface, so tests can give ZONEINFO or TZ
// a value without touching the process environment.
#pragma once

#include <optional>
#include <string_view>

namespace platform::zone {

class Environment {
 public:
  virtual ~Environment() = default;
  // The variable's value; nullopt when it is not set (an empty value is set).
  virtual std::optional<std::string_view> Get(const char* name) const = 0;
};

// The environment of this process.
const Environment& ProcessEnvironment();

}  // namespace platform::zone
