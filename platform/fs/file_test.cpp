/*
 * Runs File and Mapping on real files under a TempTree and compares contents, error texts and the
 * number of files left open. HeldOpen asks the system rather than the objects, so a handle lost in
 * a move or on a failed call shows up in the count.
 */
#include "platform/fs/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "platform/fs/mapping.h"
#include "platform/fs/testing/system_words.h"
#include "platform/fs/testing/temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace platform::fs {
namespace {

using testing::FsPath;
using testing::TempTree;

using testing::kIsDirectory;
using testing::kNoSuchFile;

std::string WriteFile(const TempTree& t, std::string_view rel, std::string_view content) {
  t.File(rel);
  std::ofstream(FsPath(t.Path(rel)), std::ios::binary) << content;
  return t.Path(rel);
}

// How many of paths this process has open.
int HeldOpen(std::initializer_list<std::string> paths) {
  int count = 0;
#ifdef _WIN32
  // Nobody else has them open, so only this process can stand in the way of
  // opening them without sharing.
  for (const std::string& path : paths) {
    // Share mode 0 asks for sole access, which fails while another handle is reading; backup
    // semantics let a directory be tried too.
    const HANDLE h = CreateFileW(FsPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      // Whatever the reason, a failure counts as held, so the paths given must exist.
      ++count;
    } else {
      CloseHandle(h);
    }
  }
#else
  // A new descriptor takes the lowest free number and this process holds
  // few, so the ones under test lie well below the bound.
  constexpr int kDescriptors = 1024;
  for (int fd = 0; fd < kDescriptors; ++fd) {
    struct stat open_file;
    if (::fstat(fd, &open_file) != 0) continue;  // not open
    for (const std::string& path : paths) {
      struct stat file;
      if (::stat(path.c_str(), &file) != 0) continue;
      // Device and inode together identify a file. Two descriptors on one path add 2 here, where
      // the Windows branch adds 1.
      count += file.st_dev == open_file.st_dev && file.st_ino == open_file.st_ino ? 1 : 0;
    }
  }
#endif
  return count;
}

TEST(File, ReadsAFileByItsUtf8Name) {
  TempTree t;
  std::string content;
  // 10000 bytes against chunks of 3000 take at least four reads, then one that returns 0.
  for (int i = 0; i < 10000; ++i) content += static_cast<char>('a' + i % 26);
  const std::string path = WriteFile(t, "z\xC3\xBCrich.json", content);  // zürich.json

  auto file = File::Open(path);
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file->Size(), content.size());
  std::string got;
  char chunk[3000];
  for (;;) {
    const auto n = file->Read(chunk);
    ASSERT_TRUE(n) << n.error();
    if (*n == 0) break;
    got.append(chunk, *n);
  }
  EXPECT_EQ(got, content);

  auto again = File::Open(path);
  ASSERT_TRUE(again) << again.error();
  // One byte of room too many, so ReadFull has to stop at the end of the file and not at a full
  // buffer.
  std::string whole(content.size() + 1, '\0');
  EXPECT_EQ(again->ReadFull(whole), content.size());
  whole.resize(content.size());
  EXPECT_EQ(whole, content);
}

TEST(File, SaysWhatFailedWhereInTheSystemsWords) {
  TempTree t;
  t.Dir("dir");
  // The paths are named variables because File keeps a view of them and its overloads for
  // temporaries are deleted.
  const std::string missing = t.Path("missing.json");
  EXPECT_EQ(File::Open(missing).error(), "open " + missing + ": " + kNoSuchFile);

  const std::string dir_path = t.Path("dir");
  // Opening a directory succeeds; the failure comes with the first read, and mapping it gives the
  // same text.
  auto dir = File::Open(dir_path);
  ASSERT_TRUE(dir) << dir.error();
  char buf[16];
  EXPECT_EQ(dir->Read(buf).error(), "read " + dir_path + ": " + kIsDirectory);
  EXPECT_EQ(Mapping::Map(*dir).error(), "read " + dir_path + ": " + kIsDirectory);
}

TEST(File, OpenIfExistsPassesOverWhatIsNotThere) {
  TempTree t;
  WriteFile(t, "dir/file", "x");
  // "missing/below" lacks an element on the way, and "dir/file/below" passes through a regular
  // file, which POSIX tells apart as ENOENT and ENOTDIR. Both must give nullopt.
  for (const char* rel : {"missing", "missing/below", "dir/file/below"}) {
    const std::string path = t.Path(rel);
    const auto opened = File::OpenIfExists(path);
    ASSERT_TRUE(opened) << rel << ": " << opened.error();
    EXPECT_FALSE(*opened) << rel;
  }
  for (const char* rel : {"dir", "dir/file"}) {
    const std::string path = t.Path(rel);
    const auto opened = File::OpenIfExists(path);
    ASSERT_TRUE(opened) << rel << ": " << opened.error();
    EXPECT_TRUE(*opened) << rel;
  }
}

TEST(File, ClosesOnEveryWayOut) {
  TempTree t;
  const std::string a = WriteFile(t, "a", "a");
  const std::string b = WriteFile(t, "b", "b");
  const std::string dir_path = t.Path("dir");
  const std::string missing = t.Path("missing");
  t.Dir("dir");
  {
    auto file = File::Open(a);
    ASSERT_TRUE(file);
    char buf[4];
    ASSERT_TRUE(file->Read(buf));
    auto dir = File::Open(dir_path);
    ASSERT_TRUE(dir);
    EXPECT_FALSE(dir->Read(buf));
    EXPECT_FALSE(File::Open(missing));
    // a and the directory are open, b is not yet, and neither the failed read nor the failed open
    // changes that: 2.
    ASSERT_EQ(HeldOpen({a, b, dir_path}), 2);

    auto other = File::Open(b);
    ASSERT_TRUE(other);
    *file = std::move(*other);  // the first file goes here
    // The assignment closed a and took over b's handle, so b and the directory are left.
    EXPECT_EQ(HeldOpen({a, b, dir_path}), 2);
    File moved = std::move(*file);
    auto mapping = Mapping::Map(moved);
    ASSERT_TRUE(mapping) << mapping.error();
    // b's handle has moved twice by now and still reaches its one byte.
    EXPECT_EQ(mapping->bytes().size(), 1u);
  }
  EXPECT_EQ(HeldOpen({a, b, dir_path}), 0);
}

TEST(Mapping, MapsTheWholeFile) {
  TempTree t;
  // 0 bytes leave nothing to map, 1 fills a fraction of a page, and 70000 exceed even a 64 KiB
  // page.
  for (const std::size_t size : {0, 1, 70000}) {
    const std::string content(size, 'z');
    const std::string path = WriteFile(t, std::to_string(size), content);
    auto file = File::Open(path);
    ASSERT_TRUE(file) << file.error();
    auto mapping = Mapping::Map(*file);
    ASSERT_TRUE(mapping) << mapping.error();
    const auto bytes = mapping->bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content) << size;
  }
}

}  // namespace
}  // namespace platform::fs
