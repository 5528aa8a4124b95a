#include <windows.h>

#include "platform/fs/stat.h"
#include "platform/win/utf16.h"

namespace platform::fs {

namespace {

// 0 when path can be examined, following links; else the system's code.
DWORD Examine(const std::string& path) {
  const std::wstring wide = win::Widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
  // The attributes are the link's own: its target must be there too.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return 0;
  const HANDLE h =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(h);
  return 0;
}

PathStatus ToStatus(DWORD code) {
  switch (code) {
    case 0:
      return PathStatus::kExists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return PathStatus::kNotExist;
    default:
      return PathStatus::kError;
  }
}

}  // namespace

bool Exists(const std::string& path) { return Examine(path) == 0; }

PathStatus Stat(const std::string& path) { return ToStatus(Examine(path)); }

}  // namespace platform::fs
