#include "platform/fs/path.h"

#include <cstddef>
#include <string>

namespace platform::fs {

std::string Clean(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path.front() == '/';
  std::string out;
  out.reserve(path.size());
  if (rooted) out.push_back('/');
  // A ".." never removes text before floor: the root, or ".." kept earlier.
  std::size_t floor = out.size();
  std::size_t pos = 0;
  while (pos < path.size()) {
    if (path[pos] == '/') {
      ++pos;
      continue;
    }
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view elem = path.substr(pos, end - pos);
    pos = end;
    if (elem == ".") continue;
    if (elem == "..") {
      if (out.size() > floor) {
        const std::size_t slash = out.rfind('/');
        out.resize(slash == std::string::npos || slash < floor ? floor : slash);
      } else if (!rooted) {
        if (!out.empty()) out.push_back('/');
        out += "..";
        floor = out.size();
      }
      continue;
    }
    if (out.size() > (rooted ? 1u : 0u)) out.push_back('/');
    out += elem;
  }
  if (out.empty()) return ".";
  return out;
}

namespace {

// Whether Clean would return path unchanged because no element is empty,
// "." or ".." and it does not end in a separator. Some clean paths ("../a")
// are not plain; Clean decides those.
bool IsPlainlyClean(std::string_view path) {
  if (path.empty()) return false;
  std::size_t length = 0;  // of the element so far
  std::size_t dots = 0;    // how many of its characters are "."
  for (std::size_t i = path.front() == '/' ? 1 : 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      ++length;
      dots += path[i] == '.' ? 1 : 0;
      continue;
    }
    if (length == 0 ? path.size() > 1 : dots == length && length <= 2) return false;
    length = dots = 0;
  }
  return true;
}

}  // namespace

std::string Join(std::initializer_list<std::string_view> elems) {
  std::size_t size = 0;
  for (std::string_view e : elems) size += e.size() + 1;
  std::string joined;
  joined.reserve(size);
  for (std::string_view e : elems) {
    if (e.empty()) continue;
    if (!joined.empty()) joined.push_back('/');
    joined += e;
  }
  if (joined.empty() || IsPlainlyClean(joined)) return joined;
  return Clean(joined);
}

std::string Dir(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // npos + 1 is 0: no directory part, and Clean("") is ".".
  return Clean(path.substr(0, slash + 1));
}

std::string_view Base(std::string_view path) {
#ifdef _WIN32
  // Windows paths end their final element at a backslash too.
  constexpr std::string_view kSeparators = "/\\";
#else
  constexpr std::string_view kSeparators = "/";
#endif
  if (path.empty()) return ".";
  while (!path.empty() && kSeparators.find(path.back()) != std::string_view::npos) {
    path.remove_suffix(1);
  }
  if (path.empty()) return "/";
  const std::size_t slash =
      kSeparators.size() == 1 ? path.rfind(kSeparators.front()) : path.find_last_of(kSeparators);
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDeviceElement(std::string_view elem) {
  // Windows reads the name up to its extension (or a colon), less trailing
  // blanks: "nul", "NUL.txt" and "nul .zone" are all the device.
  std::string_view base = elem.substr(0, elem.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  for (char& c : upper) c = AsciiUpper(c);
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$") {
    return true;
  }
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
  const std::string_view number = std::string_view(upper).substr(3);
  return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
         number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

}  // namespace

bool NamesWindowsDevice(std::string_view path) {
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find_first_of("/\\", pos);
    if (end == std::string_view::npos) end = path.size();
    if (IsDeviceElement(path.substr(pos, end - pos))) return true;
    pos = end + 1;
  }
  return false;
}

}  // namespace platform::fs
