/*
 * Builds failure texts of the form "op path: reason"; the public functions differ in where they
 * get the reason for a code.
 */
#include "platform/fs/path_error.h"

#include <cstring>

#ifdef _WIN32
#include "platform/win/system_error.h"
#endif

namespace platform::fs {

namespace {

std::string Message(std::string_view op, std::string_view path, std::string_view reason) {
  std::string msg;
  // The 3 counts the space and the two characters of ": ".
  msg.reserve(op.size() + path.size() + reason.size() + 3);
  msg += op;
  msg += ' ';
  msg += path;
  msg += ": ";
  msg += reason;
  return msg;
}

}  // namespace

std::string PathError(std::string_view op, std::string_view path, int err) {
  return Message(op, path, std::strerror(err));
}

#ifdef _WIN32
std::string WindowsPathError(std::string_view op, std::string_view path, unsigned long code) {
  return Message(op, path, win::SystemMessage(code));
}
#endif

}  // namespace platform::fs
