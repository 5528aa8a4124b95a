// The standard streams as a short-lived console program needs them.
#pragma once

#include <optional>
#include <string>

namespace platform::process {

// Standard output and standard error write their bytes as given: no line
// feed becomes a carriage return and line feed.
void UseBinaryStdio();

// Why the last write to a standard stream failed, in the system's words; or
// nullopt when the reader has gone (a closed pipe), which leaves no one to
// tell. Ask right after the failed write.
std::optional<std::string> WriteFailure();

}  // namespace platform::process
