// The option parser over any argument vector: the input, cut at each NUL byte,
// is the arguments after the program's name. The options are the program's
// own kinds: texts, on/off values and the comma-separated zone list. Parsing
// goes on to its end without leaving the process, and what it writes must be
// nothing, the help text, or one message line and the help text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/hox/string_list.h"
#include "platform/flag/flag_set.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Everything written to a FILE*, kept in memory.
class MemoryStream {
 public:
  MemoryStream() : file_(open_memstream(&data_, &size_)) { Check(file_ != nullptr, "memstream"); }
  ~MemoryStream() {
    std::fclose(file_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* file() const { return file_; }
  std::string_view Contents() {
    std::fflush(file_);
    return {data_, size_};
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The arguments, each NUL-terminated as the system hands them over.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<const char*> arguments;
  for (std::size_t start = 0; start < text.size();) {
    arguments.push_back(text.c_str() + start);
    start = text.find('\0', start);
    if (start == std::string::npos) break;
    ++start;
  }

  MemoryStream output;
  platform::flag::FlagSet set("hox", platform::flag::ErrorHandling::kContinueOnError);
  set.SetOutput(output.file());
  (void)set.String("date", "2024-01-15", "The date to display");
  (void)set.Bool("include-local-timezone", true, "Include the local timezone");
  (void)set.String("localtime", "/etc/localtime", "Filepath to localtime");
  (void)set.Bool("list-supported-timezones", false, "List supported timezones");
  (void)set.String("config-file", "/home/u/.config/hox/hox.json", "Config file path");
  hox::cmd::stringList timezones;
  set.Var(timezones, "timezones", "A comma separated list of timezones");

  const std::span<const char* const> given(arguments);
  const auto parsed = set.Parse(given);
  const std::string_view written = output.Contents();
  if (parsed) {
    Check(written.empty(), "a good command line writes nothing");
    const std::span<const char* const> rest = set.Args();
    Check(rest.size() <= given.size() && rest.data() + rest.size() == given.data() + given.size(),
          "the arguments left are the tail of those given");
    if (!rest.empty() &&
        (rest.size() == given.size() || std::string_view(rest.data()[-1]) != "--")) {
      const std::string_view first = rest.front();
      Check(first.size() < 2 || first[0] != '-', "parsing stops only at a non-option or after --");
    }
    return 0;
  }
  const std::string help = set.HelpText();
  if (parsed.error().kind == platform::flag::ParseError::kHelpRequested) {
    Check(written == help, "help writes the help text");
    return 0;
  }
  const std::string& message = parsed.error().message;
  Check(!message.empty(), "a malformed command line has a message");
  Check(written == message + "\n" + help, "the message, then the help text");
  return 0;
}
