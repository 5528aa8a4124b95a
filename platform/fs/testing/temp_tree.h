// For tests: a fresh directory tree under the system's temporary directory,
// removed again with everything in it when the object goes.
//
//   TempTree t;
//   t.File("usr/share/zoneinfo/UCT");
//   t.Link("etc/localtime", "../usr/share/zoneinfo/UCT");
//   WorkingDir here(t.Root());  // for relative paths into the tree
//
// Paths are UTF-8 and written in the system's form: on Windows
// t.Path("usr/share") is "C:\...\hox-1a2b3c\usr\share".
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform::fs::testing {

// The file system's view of a UTF-8 path, whatever the system's code page.
inline std::filesystem::path FsPath(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

inline std::string Utf8(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

class TempTree {
 public:
  TempTree() {
    std::random_device random_bits;
    std::filesystem::path dir;
    do {
      dir = std::filesystem::temp_directory_path() / ("hox-" + std::to_string(random_bits()));
    } while (!std::filesystem::create_directory(dir));
    // The temporary directory may itself be reached through a link.
    root_ = Utf8(std::filesystem::canonical(dir));
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(root_), ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute, link-free path, or a path below it.
  const std::string& Root() const { return root_; }
  std::string Path(std::string_view rel) const {
    constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string path = root_ + kSeparator;
    for (const char c : rel) path += c == '/' ? kSeparator : c;
    return path;
  }

  void Dir(std::string_view rel) const { std::filesystem::create_directories(FsPath(Path(rel))); }
  // An empty file, with its directories.
  void File(std::string_view rel) const {
    Parent(rel);
    std::ofstream(FsPath(Path(rel))).close();
  }
  // A symbolic link at rel holding target as written, with its directories.
  void Link(std::string_view rel, const std::string& target) const {
    Parent(rel);
#ifdef _WIN32
    std::filesystem::path to = FsPath(target);
    to.make_preferred();
    const std::filesystem::path at = FsPath(Path(rel));
    // A link to a directory must say so.
    const bool dir = std::filesystem::is_directory(to.is_absolute() ? to : at.parent_path() / to);
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (dir ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (!CreateSymbolicLinkW(at.c_str(), to.c_str(), flags)) {
      throw std::runtime_error("CreateSymbolicLinkW failed");
    }
#else
    std::filesystem::create_symlink(FsPath(target), FsPath(Path(rel)));
#endif
  }

  // Whether Link makes links here: not on Windows without the right to, nor
  // under wine, which answers that it made one and makes nothing.
  bool CanLink() const {
#ifdef _WIN32
    const std::filesystem::path probe = FsPath(Path(".link-probe"));
    if (!CreateSymbolicLinkW(
            probe.c_str(), L".",
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
      return false;
    }
    const DWORD attributes = GetFileAttributesW(probe.c_str());
    RemoveDirectoryW(probe.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return true;
#endif
  }

 private:
  void Parent(std::string_view rel) const {
    std::filesystem::create_directories(FsPath(Path(rel)).parent_path());
  }

  std::string root_;
};

// Makes dir the working directory until the object goes.
class WorkingDir {
 public:
  explicit WorkingDir(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(FsPath(dir));
  }
  ~WorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace platform::fs::testing
