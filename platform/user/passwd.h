// The home directory of a user id from the account file in /etc/passwd
// format, read directly: glibc's account lookup (getpwuid_r) sets up its
// whole name-service machinery first, which costs more than the rest of a
// run. One line per account, seven fields separated by ":":
//
//   alice:x:1000:1000:Alice,,,:/home/alice:/bin/bash
//   name  pw uid  gid  comment  home        shell
//
// The first well-formed line with the id wins, as in the C library's "files"
// source. Leading blanks are ignored; blank lines, lines starting with "#"
// and lines that cannot be read are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::user {

// The home field of uid's entry in contents; nullopt when no entry has the
// id, or when a "+" or "-" line comes first: what those bring in (compat
// mode) only the C library knows.
std::optional<std::string> HomeFromPasswd(std::string_view contents, unsigned long uid);

// The same for the file at path; nullopt too when it cannot be read.
std::optional<std::string> HomeFromPasswdFile(const char* path, unsigned long uid);

}  // namespace platform::user
