// For tests: a fresh directory tree under the system's temporary directory,
// removed again with everything in it when the object goes.
//
//   TempTree t;
//   t.File("usr/share/zoneinfo/UCT");
//   t.Link("etc/localtime", "../usr/share/zoneinfo/UCT");
//   WorkingDir here(t.Root());  // for relative paths into the tree
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace platform::fs::testing {

class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hox-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // The temporary directory may itself be reached through a link.
    root_ = std::filesystem::canonical(pattern).string();
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute, link-free path, or a path below it.
  const std::string& Root() const { return root_; }
  std::string Path(std::string_view rel) const { return root_ + "/" + std::string(rel); }

  void Dir(std::string_view rel) const { std::filesystem::create_directories(Path(rel)); }
  // An empty file, with its directories.
  void File(std::string_view rel) const {
    Parent(rel);
    std::ofstream(Path(rel)).close();
  }
  // A symbolic link at rel holding target as written, with its directories.
  void Link(std::string_view rel, const std::string& target) const {
    Parent(rel);
    std::filesystem::create_symlink(target, Path(rel));
  }

 private:
  void Parent(std::string_view rel) const {
    std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
  }

  std::string root_;
};

// Makes dir the working directory until the object goes.
class WorkingDir {
 public:
  explicit WorkingDir(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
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
