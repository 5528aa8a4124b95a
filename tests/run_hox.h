// Runs the built program as a child process with a chosen environment and
// collects everything it wrote, for the end-to-end tests. Texts are UTF-8 on
// every platform; on Windows the arguments and the environment reach the
// child as UTF-16, quoted so that CommandLineToArgvW gives them back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hox::e2e {

struct Outcome {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status, or 128 + signal number
};

struct Invocation {
  std::vector<std::string> args;    // after the program name
  std::vector<std::string> env;     // NAME=value; nothing else is inherited
  std::string stdout_path;          // when set, standard output goes to this file
  std::vector<std::string> prefix;  // POSIX only: a wrapper command such as setpriv ... --
  bool stdout_unread = false;       // Windows only: standard output is a pipe nobody reads
  bool stdout_read_only = false;    // stdout_path is opened for reading only
  std::string program = {};         // POSIX only: run this instead of HoxBinary()
};

// The program under test, from the HOX_BINARY environment variable.
std::string HoxBinary();

Outcome Run(const Invocation& inv);

// POSIX only. A prefix that runs the program as user 0 of a user and mount
// namespace of its own, after bind-mounting each source over its target (a
// file over a file, a folder over a folder), so that a test can give it an
// /etc or a zone tree of its own without root. nullopt when the kernel
// refuses such namespaces.
std::optional<std::vector<std::string>> PrivateMounts(
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& binds);

// Paths as UTF-8 texts and back, whatever the platform's narrow encoding.
std::string Utf8(const std::filesystem::path& p);
std::filesystem::path PathFromUtf8(std::string_view s);

// The whole content of a file, or the empty text when it cannot be read.
std::string ReadBytes(const std::filesystem::path& p);

// The current user's home directory, found as the program finds it: the
// account's home on POSIX, the profile directory of the process token on
// Windows (never HOME or USERPROFILE).
std::filesystem::path HomeDirectory();

// A fresh directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // name is UTF-8 and may hold "/" separators.
  std::filesystem::path operator/(std::string_view name) const {
    return path_ / PathFromUtf8(name);
  }
  // Writes a file (creating parent folders) and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace hox::e2e
