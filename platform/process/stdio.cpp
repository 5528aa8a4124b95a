#include "platform/process/stdio.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/win/system_error.h"
#include "platform/win/utf16.h"
#endif

namespace platform::process {

#ifdef _WIN32

namespace {

// The consoles behind standard output and standard error, or null.
HANDLE console_out = nullptr;
HANDLE console_err = nullptr;

HANDLE ConsoleBehind(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// A console shows bytes in its output code page, which is seldom UTF-8; in
// UTF-16 it shows the characters themselves.
bool WriteConsoleText(HANDLE console, std::string_view text) {
  const std::wstring wide = win::Widen(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

}  // namespace

void SetUpStdio() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  console_out = ConsoleBehind(STD_OUTPUT_HANDLE);
  console_err = ConsoleBehind(STD_ERROR_HANDLE);
}

std::optional<std::string> WriteFailure() {
  // The C runtime folds the system's reason into a vague errno; the system's
  // own code is still there.
  const DWORD code = GetLastError();
  if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE) return std::nullopt;
  if (code != ERROR_SUCCESS) return win::SystemMessage(code);
  return std::strerror(errno != 0 ? errno : EIO);
}

#else

void SetUpStdio() {}

std::optional<std::string> WriteFailure() {
  const int err = errno != 0 ? errno : EIO;
  if (err == EPIPE) return std::nullopt;
  return std::strerror(err);
}

#endif

bool Write(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  const HANDLE console = stream == stdout ? console_out : stream == stderr ? console_err : nullptr;
  if (console != nullptr) return WriteConsoleText(console, text);
#endif
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace platform::process
