#include "platform/process/stdio.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/win/system_error.h"
#endif

namespace platform::process {

#ifdef _WIN32

void UseBinaryStdio() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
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

void UseBinaryStdio() {}

std::optional<std::string> WriteFailure() {
  const int err = errno != 0 ? errno : EIO;
  if (err == EPIPE) return std::nullopt;
  return std::strerror(err);
}

#endif

}  // namespace platform::process
