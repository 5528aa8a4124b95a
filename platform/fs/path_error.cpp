#include "platform/fs/path_error.h"

#include <cstring>

namespace platform::fs {

std::string PathError(std::string_view op, std::string_view path, int err) {
  std::string msg(op);
  msg += ' ';
  msg += path;
  msg += ": ";
  msg += std::strerror(err);
  return msg;
}

}  // namespace platform::fs
