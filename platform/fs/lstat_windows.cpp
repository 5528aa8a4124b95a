#include <windows.h>
#include <winioctl.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/fs/lstat.h"
#include "platform/fs/path_error.h"
#include "platform/win/utf16.h"

namespace platform::fs::native {

namespace {

std::uint16_t U16At(const unsigned char* p) {
  std::uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::uint32_t U32At(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A link's target from its reparse data, in Win32 form, or nullopt for
// reparse points that are no links (a mounted volume, a cloud file, ...).
//
// The data: tag (4 bytes), data length (2), reserved (2), then offset and
// length in bytes of the substitute name and of the print name (2 each)
// into the name buffer; a symbolic link has 4 bytes of flags before it.
// Substitute names are NT paths ("\??\C:\dir") unless the link is relative.
std::optional<std::wstring> TargetOf(const unsigned char* data, std::size_t size) {
  if (size < 16) return std::nullopt;
  const std::uint32_t tag = U32At(data);
  std::size_t names = 16;
  bool relative = false;
  if (tag == IO_REPARSE_TAG_SYMLINK) {
    if (size < 20) return std::nullopt;
    relative = (U32At(data + 16) & SYMLINK_FLAG_RELATIVE) != 0;
    names = 20;
  } else if (tag != IO_REPARSE_TAG_MOUNT_POINT) {
    return std::nullopt;
  }
  const std::size_t offset = U16At(data + 8);
  const std::size_t length = U16At(data + 10);
  if (names + offset + length > size) return std::nullopt;
  std::wstring name(length / sizeof(wchar_t), L'\0');
  std::memcpy(name.data(), data + names + offset, name.size() * sizeof(wchar_t));
  if (relative) return name;

  constexpr std::wstring_view kNtPrefix = L"\\??\\";
  if (!name.starts_with(kNtPrefix)) return name;
  name.erase(0, kNtPrefix.size());
  // A volume mounted on a folder is that folder's content, not a detour.
  if (name.starts_with(L"Volume{")) return std::nullopt;
  // "\??\UNC\host\share" is "\\host\share".
  if (name.starts_with(L"UNC\\")) name.replace(0, 3, L"\\");
  return name;
}

// The target of the link at path (wide, its UTF-16 form), or nullopt for an
// entry that is no link.
std::expected<std::optional<std::wstring>, std::string> LinkTarget(const std::wstring& wide,
                                                                   const std::string& path) {
  const HANDLE h = CreateFileW(
      wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return std::unexpected(WindowsPathError("readlink", path, GetLastError()));
  }
  alignas(std::uint32_t) unsigned char data[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
  DWORD size = 0;
  const BOOL ok =
      DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, data, sizeof data, &size, nullptr);
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (ok) return TargetOf(data, size);
  // Some file systems flag entries that carry no reparse data.
  if (code == ERROR_NOT_A_REPARSE_POINT) return std::nullopt;
  return std::unexpected(WindowsPathError("readlink", path, code));
}

}  // namespace

std::size_t VolumeLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    return 2;
  }
  // "\\host\share", also "\\?\C:" and "\\.\C:" for the device namespace.
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1]) || IsSeparator(path[2])) {
    return 0;
  }
  std::size_t end = 2;
  while (end < path.size() && !IsSeparator(path[end])) ++end;  // host
  if (end == path.size()) return end;
  ++end;
  while (end < path.size() && !IsSeparator(path[end])) ++end;  // share
  return end;
}

std::expected<Kind, std::string> Lstat(const std::string& path) {
  const std::wstring wide = win::Widen(path);
  // The attributes of a link are its own, not its target's.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return std::unexpected(WindowsPathError("lstat", path, GetLastError()));
  }
  const Kind plain = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::kDirectory : Kind::kOther;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return plain;
  const std::expected<std::optional<std::wstring>, std::string> target = LinkTarget(wide, path);
  if (!target) return std::unexpected(target.error());
  return *target ? Kind::kLink : plain;
}

std::expected<std::string, std::string> ReadLink(const std::string& path) {
  const std::expected<std::optional<std::wstring>, std::string> target =
      LinkTarget(win::Widen(path), path);
  if (!target) return std::unexpected(target.error());
  if (!*target)
    return std::unexpected(WindowsPathError("readlink", path, ERROR_NOT_A_REPARSE_POINT));
  return win::Narrow(**target);
}

}  // namespace platform::fs::native
