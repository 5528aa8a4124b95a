#include "platform/env/environment.h"

#include <cstdlib>

namespace platform::env {

namespace {

class ProcessEnv final : public Environment {
 public:
  std::optional<std::string_view> Get(const char* name) const override {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
  }
};

constinit const ProcessEnv kProcessEnv;

}  // namespace

const Environment& Process() { return kProcessEnv; }

}  // namespace platform::env
