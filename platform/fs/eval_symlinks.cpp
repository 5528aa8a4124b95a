#include "platform/fs/eval_symlinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/path_error.h"

namespace platform::fs {

namespace {

std::expected<std::string, std::string> ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return std::unexpected(PathError("readlink", path, errno));
    // A full buffer may mean the target was cut short.
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace

std::expected<std::string, std::string> EvalSymlinks(std::string_view path) {
  // rest: what is still to walk, from pos on; a link's target is spliced in
  // front of what followed the link. dest: the walk so far, always clean.
  std::string rest(path);
  std::string dest;
  std::size_t pos = 0;
  if (!rest.empty() && rest.front() == '/') {
    dest.push_back('/');
    pos = 1;
  }
  int links = 0;
  while (pos < rest.size()) {
    while (pos < rest.size() && rest[pos] == '/') ++pos;
    std::size_t end = rest.find('/', pos);
    if (end == std::string::npos) end = rest.size();
    const std::string_view elem = std::string_view(rest).substr(pos, end - pos);
    pos = end;
    if (elem.empty() || elem == ".") continue;
    if (elem == "..") {
      const std::size_t slash = dest.rfind('/');
      const std::string_view last = slash == std::string::npos
                                        ? std::string_view(dest)
                                        : std::string_view(dest).substr(slash + 1);
      if (dest.empty() || last == "..") {
        // Above the start of a relative path: keep it.
        if (!dest.empty()) dest.push_back('/');
        dest += "..";
      } else if (dest != "/") {
        // The element was examined and is a real directory, so its ".." is
        // the directory holding it.
        dest.resize(slash == std::string::npos ? 0 : slash == 0 ? 1 : slash);
      }
      continue;
    }

    const std::size_t parent = dest.size();
    if (!dest.empty() && dest.back() != '/') dest.push_back('/');
    dest += elem;
    struct stat st;
    if (::lstat(dest.c_str(), &st) != 0) return std::unexpected(PathError("lstat", dest, errno));
    if (!S_ISLNK(st.st_mode)) {
      if (!S_ISDIR(st.st_mode) && pos < rest.size()) return std::unexpected("not a directory");
      continue;
    }

    if (++links > kMaxLinks) return std::unexpected("too many links");
    auto target = ReadLink(dest);
    if (!target) return std::unexpected(std::move(target.error()));
    target->append(rest, pos);
    rest = std::move(*target);
    if (!rest.empty() && rest.front() == '/') {
      // Not dest = "/": g++ 12 warns wrongly about that assignment.
      dest.clear();
      dest.push_back('/');
      pos = 1;
    } else {
      dest.resize(parent);
      pos = 0;
    }
  }
  if (dest.empty()) return ".";
  return dest;
}

}  // namespace platform::fs
