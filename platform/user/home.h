// The current user's home directory.
//
// On POSIX systems: HOME when it holds an absolute path, as the shell and
// most programs take it; else the account entry of the real user id, from
// /etc/passwd and then, unless built with PLATFORM_USER_FILES_ONLY, from the
// C library's account lookup. A static program leaves that lookup out: it
// would load the host's name-service modules, which need the C library they
// were built with.
// On Windows: the profile directory of the account running the process;
// environment variables are not consulted.
#pragma once

#include <expected>
#include <string>

#include "platform/env/environment.h"

namespace platform::user {

// Error, on POSIX: "user: unknown userid N" when no source knows the user.
std::expected<std::string, std::string> HomeDir(const env::Environment& env = env::Process());

}  // namespace platform::user
