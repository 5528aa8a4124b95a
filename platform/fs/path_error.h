// The message for a failed operation on a path, in the system's words:
//
//   PathError("lstat", "/etc/localtime", ENOENT)
//     -> "lstat /etc/localtime: No such file or directory"
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

std::string PathError(std::string_view op, std::string_view path, int err);

}  // namespace platform::fs
