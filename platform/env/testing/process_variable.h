// Sets a variable of this process's own environment for one test and puts
// back what was there before.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "platform/win/utf16.h"
#endif

namespace platform::env::testing {

class ProcessVariable {
 public:
  explicit ProcessVariable(std::string name) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  }
  ~ProcessVariable() { Set(saved_); }
  ProcessVariable(const ProcessVariable&) = delete;
  ProcessVariable& operator=(const ProcessVariable&) = delete;

  // nullopt unsets it.
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    // The Win32 environment, which the program reads; the C runtime's copy too.
    const std::wstring wname = win::Widen(name_);
    SetEnvironmentVariableW(wname.c_str(), value ? win::Widen(*value).c_str() : nullptr);
    _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
#endif
  }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace platform::env::testing
