// Where the JSON reader takes its bytes from: an open file, read in chunks,
// or memory. Reading stops where the reader stops, so an endless
// stream costs no more than the value at its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace platform::fs {
class File;
}  // namespace platform::fs

namespace platform::json {

class Source {
 public:
  virtual ~Source() = default;
  // Fills the front of buf; 0 bytes means the end of the input.
  virtual std::expected<std::size_t, std::string> Read(std::span<char> buf) = 0;
};

// An open file; failures read "read PATH: REASON". The file stays the
// caller's.
class FileSource final : public Source {
 public:
  explicit FileSource(fs::File& file) : file_(file) {}
  std::expected<std::size_t, std::string> Read(std::span<char> buf) override;

 private:
  fs::File& file_;
};

// Bytes in memory, handed out at most max_chunk at a time.
class MemorySource final : public Source {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t max_chunk = SIZE_MAX)
      : rest_(bytes), max_chunk_(max_chunk) {}
  std::expected<std::size_t, std::string> Read(std::span<char> buf) override;
  // How many Read calls have been made.
  int reads() const { return reads_; }

 private:
  std::string_view rest_;
  std::size_t max_chunk_;
  int reads_ = 0;
};

}  // namespace platform::json
