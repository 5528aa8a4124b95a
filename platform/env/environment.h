// Environment variables behind an interface, so tests can give a variable a
// value without touching the process environment.
#pragma once

#include <optional>
#include <string_view>

namespace platform::env {

class Environment {
 public:
  // The variable's value; nullopt when it is not set (an empty value is set).
  virtual std::optional<std::string_view> Get(const char* name) const = 0;

 protected:
  // Never deleted through this interface. A trivial destructor lets the
  // process's own environment be a constant that needs no set-up at start.
  ~Environment() = default;
};

// The environment of this process.
const Environment& Process();

}  // namespace platform::env
