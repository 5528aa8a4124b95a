/*
 * Fetches the system's text for an error code as UTF-16, trims its ending and converts it to
 * UTF-8.
 */
#include "platform/win/system_error.h"

#include <windows.h>

#include "platform/win/utf16.h"

namespace platform::win {

std::string SystemMessage(unsigned long code) {
  wchar_t buf[512];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, buf, sizeof buf / sizeof buf[0], nullptr);
  while (n > 0 &&
         (buf[n - 1] == L'\r' || buf[n - 1] == L'\n' || buf[n - 1] == L'.' || buf[n - 1] == L' ')) {
    --n;
  }
  // Reached with zero when the lookup failed or the text was nothing but trimmed characters.
  if (n == 0) return "Windows error " + std::to_string(code);
  return Narrow(std::wstring_view(buf, n));
}

}  // namespace platform::win
