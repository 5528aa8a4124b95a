#include "platform/process/stdio.h"

#include <cerrno>
#include <cstring>
#include <optional>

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

// Bytes converted and written at a time: a text of any size goes through in
// pieces that the system's int and DWORD counts hold.
constexpr std::size_t kConsolePiece = 1 << 20;

// A console shows bytes in its output code page, which is seldom UTF-8; in
// UTF-16 it shows the characters themselves. On failure the thread's last
// error is the system's reason, or 0 where the failing call gave none.
bool WriteConsoleText(HANDLE console, std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = win::Utf8PieceSize(text, kConsolePiece);
    SetLastError(ERROR_SUCCESS);
    const std::optional<std::wstring> wide = win::TryWiden(text.substr(0, size));
    if (!wide) return false;
    std::wstring_view rest = *wide;
    while (!rest.empty()) {
      DWORD written = 0;
      // A stale code must not pass for this call's reason.
      SetLastError(ERROR_SUCCESS);
      if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written,
                         nullptr)) {
        return false;
      }
      if (written == 0 || written > rest.size()) {
        SetLastError(ERROR_SUCCESS);  // no progress is no error of the system's
        return false;
      }
      rest.remove_prefix(written);
    }
    text.remove_prefix(size);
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
  // own code is still there. Write cleared both, so what is set now is this
  // write's; with neither, the write failed with no reason given.
  const DWORD code = GetLastError();
  if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE) return std::nullopt;
  if (code != ERROR_SUCCESS) return win::SystemMessage(code);
  return std::strerror(errno != 0 ? errno : EIO);
}

#else

void SetUpStdio() {}

std::optional<std::string> WriteFailure() {
  // A write to an unbuffered stream that falls short has set errno.
  const int err = errno != 0 ? errno : EIO;
  if (err == EPIPE) return std::nullopt;
  return std::strerror(err);
}

#endif

bool Write(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  errno = 0;
  SetLastError(ERROR_SUCCESS);
  const HANDLE console = stream == stdout ? console_out : stream == stderr ? console_err : nullptr;
  if (console != nullptr) return WriteConsoleText(console, text);
#endif
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace platform::process
