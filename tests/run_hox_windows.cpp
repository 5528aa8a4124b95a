// Run and HomeDirectory on Windows: CreateProcessW with a UTF-16 command line
// and environment block, standard output and error read through pipes.
#include <windows.h>
// userenv.h needs the types of windows.h.
#include <userenv.h>

#include <cwchar>
#include <stdexcept>
#include <thread>

#include "tests/run_hox.h"

namespace hox::e2e {

namespace {

std::wstring Widen(std::string_view s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " failed with error " + std::to_string(GetLastError()));
}

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }
  void Close() {
    if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

// One argument as CommandLineToArgvW reads it back: quotes only when needed;
// inside them, backslashes are doubled where a quote or the closing quote
// follows them, and a quote is escaped.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// ctest hands over the host's path of the program; wine shows the host's
// root as drive Z.
std::wstring ProgramPath() {
  std::wstring path = Widen(HoxBinary());
  if (path.starts_with(L'/')) {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    path.insert(0, L"Z:");
  }
  return path;
}

// NAME=value entries, each ended by a NUL, then one more NUL. An empty block
// still needs two.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
  std::wstring block;
  for (const std::string& entry : env) {
    block += Widen(entry);
    block += L'\0';
  }
  if (env.empty()) block += L'\0';
  block += L'\0';
  return block;
}

std::string ReadAll(HANDLE pipe) {
  std::string data;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0) data.append(buf, n);
  return data;
}

}  // namespace

Outcome Run(const Invocation& inv) {
  if (!inv.prefix.empty() || !inv.program.empty()) {
    throw std::invalid_argument("a wrapper command or another program needs POSIX");
  }

  SECURITY_ATTRIBUTES inherit{.nLength = sizeof(SECURITY_ATTRIBUTES),
                              .lpSecurityDescriptor = nullptr,
                              .bInheritHandle = TRUE};
  Handle in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                        OPEN_EXISTING, 0, nullptr));
  if (in.get() == INVALID_HANDLE_VALUE) Fail("opening NUL");

  // The child gets the write ends; ours stay out of it, or the reads below
  // would never see the end of the data.
  Handle out_read, out_write, err_read, err_write;
  if (!CreatePipe(out_read.out(), out_write.out(), &inherit, 0)) Fail("CreatePipe");
  if (!CreatePipe(err_read.out(), err_write.out(), &inherit, 0)) Fail("CreatePipe");
  SetHandleInformation(out_read.get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read.get(), HANDLE_FLAG_INHERIT, 0);
  // With no reader left, every write to the pipe fails.
  if (inv.stdout_unread) out_read.Close();
  Handle out_file(inv.stdout_path.empty()
                      ? nullptr
                      : CreateFileW(PathFromUtf8(inv.stdout_path).c_str(),
                                    inv.stdout_read_only ? GENERIC_READ : GENERIC_WRITE,
                                    FILE_SHARE_READ, &inherit,
                                    inv.stdout_read_only ? OPEN_ALWAYS : CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (out_file.get() == INVALID_HANDLE_VALUE) Fail("creating " + inv.stdout_path);

  const std::wstring program = ProgramPath();
  std::wstring line = L"\"" + program + L"\"";
  for (const std::string& arg : inv.args) {
    line += L' ';
    AppendQuoted(line, Widen(arg));
  }
  std::wstring env = EnvironmentBlock(inv.env);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in.get();
  si.hStdOutput = inv.stdout_path.empty() ? out_write.get() : out_file.get();
  si.hStdError = err_write.get();
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env.data(), nullptr, &si,
                      &pi)) {
    Fail("starting " + HoxBinary());
  }
  Handle process(pi.hProcess), thread(pi.hThread);
  in.Close();
  out_write.Close();
  err_write.Close();
  out_file.Close();

  // One thread per pipe, so a child that fills one pipe while we wait on the
  // other cannot stall.
  Outcome o;
  std::thread err_reader([&] { o.err = ReadAll(err_read.get()); });
  if (!inv.stdout_unread) o.out = ReadAll(out_read.get());
  err_reader.join();

  WaitForSingleObject(process.get(), INFINITE);
  DWORD status = 0;
  if (!GetExitCodeProcess(process.get(), &status)) Fail("GetExitCodeProcess");
  o.status = static_cast<int>(status);
  return o;
}

std::filesystem::path HomeDirectory() {
  Handle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.out())) Fail("OpenProcessToken");
  DWORD size = 0;
  GetUserProfileDirectoryW(token.get(), nullptr, &size);
  std::wstring dir(size, L'\0');
  if (!GetUserProfileDirectoryW(token.get(), dir.data(), &size)) Fail("GetUserProfileDirectoryW");
  dir.resize(std::wcslen(dir.c_str()));
  return dir;
}

}  // namespace hox::e2e
