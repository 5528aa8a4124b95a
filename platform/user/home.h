// The current user's home directory, from the operating system's account
// records. Environment variables such as HOME are deliberately not consulted.
#pragma once

#include <expected>
#include <string>

namespace platform::user {

// On POSIX systems: the account entry of the real user id.
// On Windows: the profile directory of the account running the process.
std::expected<std::string, std::string> HomeDir();

}  // namespace platform::user
