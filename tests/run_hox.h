// Runs the built program as a child process with a chosen environment and
// collects everything it wrote, for the end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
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
  std::vector<std::string> prefix;  // a wrapper command such as setpriv ... --
};

// The program under test, from the HOX_BINARY environment variable.
std::string HoxBinary();

Outcome Run(const Invocation& inv);

// A fresh directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Writes a file (creating parent folders) and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace hox::e2e
