/*
 * Maps a whole open file read-only and returns a view of its bytes, or a "read" error text with
 * the path. Directories and empty files are settled first, before a section is created.
 */
#include <windows.h>

#include "platform/fs/mapping.h"
#include "platform/fs/path_error.h"

namespace platform::fs {

std::expected<Mapping, std::string> Mapping::Map(const File& file) {
  const auto handle = reinterpret_cast<HANDLE>(file.handle_);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    return std::unexpected(WindowsPathError("read", file.path_, GetLastError()));
  }
  // What reading a directory says.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return std::unexpected(WindowsPathError("read", file.path_, ERROR_INVALID_FUNCTION));
  }
  // Widened before shifting: high 1 and low 5 give 4294967301, while a 32-bit value cannot be
  // shifted by 32.
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // A mapping of nothing cannot be made.
  if (size == 0) return Mapping(nullptr, 0);
  const HANDLE section = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (section == nullptr) {
    return std::unexpected(WindowsPathError("read", file.path_, GetLastError()));
  }
  // The view keeps the section alive on its own.
  const void* view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
  // Taken before CloseHandle, which may replace the thread's last error.
  const DWORD code = GetLastError();
  CloseHandle(section);
  if (view == nullptr) return std::unexpected(WindowsPathError("read", file.path_, code));
  return Mapping(static_cast<const std::uint8_t*>(view), static_cast<std::size_t>(size));
}

void Mapping::Unmap() {
  // An empty file has no view to release.
  if (data_ != nullptr) UnmapViewOfFile(data_);
}

}  // namespace platform::fs
