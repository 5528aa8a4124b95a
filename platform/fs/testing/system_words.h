// For tests: the system's own words for failures that messages quote.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/win/system_error.h"
#endif

namespace platform::fs::testing {

#ifdef _WIN32
inline const std::string kNoSuchFile = win::SystemMessage(ERROR_FILE_NOT_FOUND);
inline const std::string kIsDirectory = win::SystemMessage(ERROR_INVALID_FUNCTION);
#else
inline const std::string kNoSuchFile = "No such file or directory";
inline const std::string kIsDirectory = "Is a directory";
#endif

}  // namespace platform::fs::testing
