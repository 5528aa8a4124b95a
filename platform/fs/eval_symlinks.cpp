#include "platform/fs/eval_symlinks.h"

#include <utility>

#include "platform/fs/lstat.h"

namespace platform::fs {

namespace {

using native::IsSeparator;
using native::kSeparator;

// The volume at the front of path, in the system's own spelling.
std::string Volume(std::string_view path) {
  std::string volume(path.substr(0, native::VolumeLength(path)));
  for (char& c : volume) {
    if (IsSeparator(c)) c = kSeparator;
  }
  return volume;
}

}  // namespace

std::expected<std::string, std::string> EvalSymlinks(std::string_view path) {
  // rest: what is still to walk, from pos on; a link's target is spliced in
  // front of what followed the link. dest: the walk so far, always clean;
  // its first root bytes (volume and leading separator) are never walked
  // back over.
  std::string rest(path);
  std::string dest = Volume(rest);
  std::size_t pos = dest.size();
  std::size_t volume = dest.size();
  const auto start_at_root = [&] {
    if (pos < rest.size() && IsSeparator(rest[pos])) {
      dest.push_back(kSeparator);
      ++pos;
    }
  };
  start_at_root();
  std::size_t root = dest.size();
  int links = 0;
  while (pos < rest.size()) {
    while (pos < rest.size() && IsSeparator(rest[pos])) ++pos;
    std::size_t end = native::FindSeparator(rest, pos);
    if (end == std::string::npos) end = rest.size();
    const std::string_view elem = std::string_view(rest).substr(pos, end - pos);
    pos = end;
    if (elem.empty() || elem == ".") continue;
    if (elem == "..") {
      const std::size_t sep = dest.rfind(kSeparator);
      const std::size_t last = sep == std::string::npos || sep < root ? root : sep + 1;
      if (dest.size() == root) {
        // Above the start of a relative path: keep it. At the root it goes.
        if (root == volume) dest += "..";
      } else if (std::string_view(dest).substr(last) == "..") {
        dest.push_back(kSeparator);
        dest += "..";
      } else {
        // The element was examined and is a real directory, so its ".." is
        // the directory holding it.
        dest.resize(last == root ? root : last - 1);
      }
      continue;
    }

    const std::size_t parent = dest.size();
    if (dest.size() > root) dest.push_back(kSeparator);
    dest += elem;
    const std::expected<native::Kind, std::string> kind = native::Lstat(dest);
    if (!kind) return std::unexpected(kind.error());
    if (*kind != native::Kind::kLink) {
      if (*kind != native::Kind::kDirectory && pos < rest.size()) {
        return std::unexpected("not a directory");
      }
      continue;
    }

    if (++links > kMaxLinks) return std::unexpected("too many links");
    std::expected<std::string, std::string> target = native::ReadLink(dest);
    if (!target) return std::unexpected(std::move(target.error()));
    target->append(rest, pos);
    rest = std::move(*target);
    const std::size_t target_volume = native::VolumeLength(rest);
    if (target_volume > 0 || (!rest.empty() && IsSeparator(rest.front()))) {
      // An absolute target starts again at its root, on the link's own
      // volume when it names none.
      dest.resize(volume);
      if (target_volume > 0) {
        dest = Volume(rest);
        volume = dest.size();
      }
      pos = target_volume;
      start_at_root();
      root = dest.size();
    } else {
      dest.resize(parent);
      pos = 0;
    }
  }
  // Nothing walked: the volume's current directory.
  if (dest.size() == volume && root == volume) dest += '.';
  return dest;
}

}  // namespace platform::fs
