// The system's own text for a Windows error code, without the trailing
// period and line break that FormatMessage adds:
//
//   SystemMessage(ERROR_FILE_NOT_FOUND) -> "The system cannot find the file specified"
#pragma once

#include <string>

namespace platform::win {

std::string SystemMessage(unsigned long code);

}  // namespace platform::win
