// A file opened for reading only, closed again when the object goes, on
// every way out of the code that opened it. Failures read as the system says
// them, with the operation and the path in front:
//
//   File::Open("/root/hox.json")   -> "open /root/hox.json: Permission denied"
//   Read on a directory            -> "read /etc: Is a directory"
//   File::Open("C:\\x\\hox.json")  -> "open C:\x\hox.json: The system cannot find
//                                      the path specified" (on Windows)
//
// Paths are UTF-8; on Windows they are opened through their UTF-16 form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform::fs {

class File {
 public:
  // Whether opening waits for a FIFO's writer. Regular files, and Windows,
  // ignore it.
  enum class Wait { kYes, kNo };

  // path is kept for the messages and must outlive the object.
  static std::expected<File, std::string> Open(const std::string& path, Wait wait = Wait::kYes);
  // As Open, but nullopt when nothing is at path: no such entry, or an
  // element on the way missing or no directory.
  static std::expected<std::optional<File>, std::string> OpenIfExists(const std::string& path,
                                                                      Wait wait = Wait::kYes);
  // A temporary path would be gone before the messages that name it.
  static std::expected<File, std::string> Open(std::string&&, Wait = Wait::kYes) = delete;
  static std::expected<std::optional<File>, std::string> OpenIfExists(std::string&&,
                                                                      Wait = Wait::kYes) = delete;

  File(File&& other) noexcept
      : handle_(std::exchange(other.handle_, kClosed)), path_(other.path_) {}
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, kClosed);
      path_ = other.path_;
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // A failure to close is ignored: the bytes were read or not.
  ~File() {
    if (handle_ != kClosed) Close();
  }

  // Fills the front of buf; 0 bytes means the end of the file.
  std::expected<std::size_t, std::string> Read(std::span<char> buf);
  // Reads until buf is full or the file ends; the count read.
  std::expected<std::size_t, std::string> ReadFull(std::span<char> buf);
  // The size the file has now; failures read "read PATH: REASON".
  std::expected<std::uint64_t, std::string> Size() const;

 private:
  friend class Mapping;
  // A descriptor on POSIX, a HANDLE on Windows.
  using Handle = std::intptr_t;
  static constexpr Handle kClosed = -1;

  File(Handle handle, std::string_view path) : handle_(handle), path_(path) {}
  void Close();  // the file is open, or was

  Handle handle_;
  std::string_view path_;
};

}  // namespace platform::fs
