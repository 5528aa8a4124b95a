#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/fs/file.h"
#include "platform/fs/path_error.h"
#include "platform/win/utf16.h"

namespace platform::fs {

namespace {

// The handle, or INVALID_HANDLE_VALUE with the last error set.
HANDLE OpenHandle(const std::string& path) {
  // No file has a NUL in its name; the system would see a shorter path.
  if (path.find('\0') != std::string::npos) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Others may go on writing, renaming or deleting the file meanwhile, as on
  // POSIX. Backup semantics open a directory too, so that it fails at the
  // first read, as it does there.
  return CreateFileW(win::Widen(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::intptr_t ToHandle(HANDLE h) { return reinterpret_cast<std::intptr_t>(h); }

// Bytes read, 0 at the end, or -1 with the last error set.
std::int64_t ReadOnce(std::intptr_t handle, std::span<char> buf) {
  // One call reads at most what a DWORD counts.
  const auto size = static_cast<DWORD>(std::min<std::size_t>(buf.size(), MAXDWORD));
  DWORD n = 0;
  if (ReadFile(reinterpret_cast<HANDLE>(handle), buf.data(), size, &n, nullptr)) return n;
  // A pipe whose writer has gone has simply ended.
  const DWORD code = GetLastError();
  return code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF ? 0 : -1;
}

}  // namespace

std::expected<File, std::string> File::Open(const std::string& path, Wait) {
  const HANDLE h = OpenHandle(path);
  if (h == INVALID_HANDLE_VALUE)
    return std::unexpected(WindowsPathError("open", path, GetLastError()));
  return File(ToHandle(h), path);
}

std::expected<std::optional<File>, std::string> File::OpenIfExists(const std::string& path, Wait) {
  const HANDLE h = OpenHandle(path);
  if (h != INVALID_HANDLE_VALUE) return File(ToHandle(h), path);
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
  return std::unexpected(WindowsPathError("open", path, code));
}

void File::Close() {
  if (handle_ != kClosed) CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed)));
}

std::expected<std::size_t, std::string> File::Read(std::span<char> buf) {
  const std::int64_t n = ReadOnce(handle_, buf);
  if (n < 0) return std::unexpected(WindowsPathError("read", path_, GetLastError()));
  return static_cast<std::size_t>(n);
}

std::expected<std::uint64_t, std::string> File::Size() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size)) {
    return std::unexpected(WindowsPathError("read", path_, GetLastError()));
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace platform::fs
