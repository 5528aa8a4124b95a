/*
 * Finds the home directory by one of two routes chosen at build time. Windows asks for the profile
 * directory of the process token; elsewhere an absolute HOME wins, then the passwd file, then
 * getpwuid_r if compiled in.
 */
#include "platform/user/home.h"

#ifdef _WIN32
#include <windows.h>
// userenv.h needs the types of windows.h.
#include <userenv.h>

#include <cwchar>

#include "platform/win/system_error.h"
#include "platform/win/utf16.h"
#else
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/user/passwd.h"
#endif

namespace platform::user {

#ifdef _WIN32

std::expected<std::string, std::string> HomeDir(const env::Environment&) {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return std::unexpected(win::SystemMessage(GetLastError()));
  }
  DWORD size = 0;
  // This call has no buffer and serves to fill in size, which counts the terminating null.
  GetUserProfileDirectoryW(token, nullptr, &size);
  std::wstring dir(size, L'\0');
  const bool ok = GetUserProfileDirectoryW(token, dir.data(), &size);
  // The error is read before CloseHandle, which may overwrite it.
  const DWORD err = GetLastError();
  CloseHandle(token);
  if (!ok) return std::unexpected(win::SystemMessage(err));
  // Cuts the terminator that size included, so that it does not end up in the result.
  dir.resize(std::wcslen(dir.c_str()));
  return win::Narrow(dir);
}

#else

std::expected<std::string, std::string> HomeDir(const env::Environment& env) {
  if (const std::optional<std::string_view> home = env.Get("HOME");
      home && home->starts_with('/')) {
    return std::string(*home);
  }
  const uid_t uid = getuid();
  // Debian's name service asks the file first; the C library only when it lacks the id.
  if (std::optional<std::string> home = HomeFromPasswdFile("/etc/passwd", uid)) return *home;
#ifndef PLATFORM_USER_FILES_ONLY
  std::vector<char> buf(1024);
  passwd entry;
  passwd* found = nullptr;
  int rc;
  // ERANGE means the entry did not fit, so the buffer doubles from 1024 until it does or another
  // result comes back.
  while ((rc = getpwuid_r(uid, &entry, buf.data(), buf.size(), &found)) == ERANGE) {
    buf.resize(buf.size() * 2);
  }
  if (rc != 0)
    return std::unexpected("user: lookup userid " + std::to_string(uid) + ": " + std::strerror(rc));
  // A zero rc with a null found means no such account. pw_dir points into buf, so it is copied
  // before buf is destroyed.
  if (found != nullptr) return std::string(entry.pw_dir);
#endif
  return std::unexpected("user: unknown userid " + std::to_string(uid));
}

#endif

}  // namespace platform::user
