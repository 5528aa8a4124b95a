// The message for a failed operation on a path, in the system's words:
//
//   PathError("lstat", "/etc/localtime", ENOENT)
//     -> "lstat /etc/localtime: No such file or directory"
//   WindowsPathError("open", "C:\\x\\hox.json", ERROR_PATH_NOT_FOUND)
//     -> "open C:\x\hox.json: The system cannot find the path specified"
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

// err is an errno value.
std::string PathError(std::string_view op, std::string_view path, int err);

#ifdef _WIN32
// code is a Windows error code, as GetLastError gives it.
std::string WindowsPathError(std::string_view op, std::string_view path, unsigned long code);
#endif

}  // namespace platform::fs
