#include "platform/env/environment.h"

#ifdef _WIN32
#include <windows.h>

#include <deque>
#include <string>

#include "platform/win/utf16.h"
#else
#include <cstdlib>
#endif

namespace platform::env {

namespace {

#ifdef _WIN32

// Values are read as UTF-16 and kept as UTF-8 for the rest of the run, so
// the views handed out stay valid. A run reads a handful of variables.
class ProcessEnv final : public Environment {
 public:
  std::optional<std::string_view> Get(const char* name) const override {
    const std::wstring wname = win::Widen(name);
    std::wstring value(64, L'\0');
    for (;;) {
      SetLastError(ERROR_SUCCESS);
      const DWORD n =
          GetEnvironmentVariableW(wname.c_str(), value.data(), static_cast<DWORD>(value.size()));
      if (n == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        value.clear();
        break;
      }
      if (n < value.size()) {
        value.resize(n);
        break;
      }
      value.resize(n);  // n counts the terminating NUL when the buffer is short
    }
    static std::deque<std::string> kept;
    return kept.emplace_back(win::Narrow(value));
  }
};

constinit const ProcessEnv kProcessEnv;

#else

class ProcessEnv final : public Environment {
 public:
  std::optional<std::string_view> Get(const char* name) const override {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
  }
};

constinit const ProcessEnv kProcessEnv;

#endif

}  // namespace

const Environment& Process() { return kProcessEnv; }

}  // namespace platform::env
