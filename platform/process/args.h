// The command-line arguments after the program name, as UTF-8. On Windows
// they are taken from the UTF-16 command line, since the C runtime's argv is
// in the ANSI code page and loses what that page cannot show:
//
//   hox.exe -timezones Europe/Zürich  ->  {"-timezones", "Europe/Z\xC3\xBCrich"}
#pragma once

#include <span>
#include <string>
#include <vector>

namespace platform::process {

class Arguments {
 public:
  Arguments(int argc, char** argv);

  std::span<const char* const> operands() const { return operands_; }

 private:
  std::vector<std::string> storage_;  // Windows only: the converted texts
  std::vector<const char*> pointers_;
  std::span<const char* const> operands_;
};

}  // namespace platform::process
