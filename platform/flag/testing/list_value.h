// Test helpers: a comma list option value, as a program would define one, and
// a memory stream standing in for standard error.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/flag/value.h"

namespace platform::flag::testing {

// "a,b" sets [a b]; each use replaces the list.
class ListValue final : public Value {
 public:
  std::expected<void, std::string> Set(std::string_view text) override {
    items.clear();
    for (std::size_t start = 0;;) {
      std::size_t comma = text.find(',', start);
      items.emplace_back(text.substr(start, comma - start));
      if (comma == std::string_view::npos) return {};
      start = comma + 1;
    }
  }
  std::string String() const override {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ' ';
      out += items[i];
    }
    return out + "]";
  }
  std::string ZeroString() const override { return "[]"; }

  std::vector<std::string> items;
};

// What was written to the stream, read back after the writes.
class MemoryStream {
 public:
  MemoryStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryStream() {
    std::fclose(file_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* file() { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace platform::flag::testing
