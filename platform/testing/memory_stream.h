// A stdio stream whose bytes the test reads back after the writes. On Windows,
// which has no memory stream, a temporary file in binary mode stands in.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::testing {

class MemoryStream {
 public:
#ifdef _WIN32
  MemoryStream() : file_(std::tmpfile()) {}
  ~MemoryStream() { std::fclose(file_); }
#else
  MemoryStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryStream() {
    std::fclose(file_);
    std::free(data_);
  }
#endif
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* file() { return file_; }

  // Everything written so far.
  std::string Text() {
    std::fflush(file_);
#ifdef _WIN32
    std::string out;
    std::fseek(file_, 0, SEEK_END);
    out.resize(static_cast<std::size_t>(std::ftell(file_)));
    std::rewind(file_);
    out.resize(std::fread(out.data(), 1, out.size(), file_));
    std::fseek(file_, 0, SEEK_END);
    return out;
#else
    return std::string(data_, size_);
#endif
  }

 private:
#ifndef _WIN32
  char* data_ = nullptr;
  std::size_t size_ = 0;
#endif
  std::FILE* file_;
};

}  // namespace platform::testing
