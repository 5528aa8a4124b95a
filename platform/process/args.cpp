/*
 * Lists the arguments without the program name: on Windows from converted copies, elsewhere as a
 * view into argv itself.
 */
#include "platform/process/args.h"

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include "platform/win/utf16.h"
#endif

namespace platform::process {

#ifdef _WIN32

Arguments::Arguments(int, char**) {
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wide == nullptr) return;
  storage_.reserve(n > 1 ? n - 1 : 0);
  for (int i = 1; i < n; ++i) storage_.push_back(win::Narrow(wide[i]));
  LocalFree(wide);
  pointers_.reserve(storage_.size());
  // Pointers are taken once storage_ is complete, because a reallocation while it grew could leave
  // them dangling.
  for (const std::string& s : storage_) pointers_.push_back(s.c_str());
  operands_ = pointers_;
}

#else

Arguments::Arguments(int argc, char** argv)
    : operands_(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0) {}

#endif

}  // namespace platform::process
