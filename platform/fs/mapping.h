// A file's bytes mapped read-only into memory for as long as the object
// lives; the file itself may be closed meanwhile.
//
//   auto file = File::Open(path);
//   auto mapping = Mapping::Map(*file);  // mapping->bytes(): the whole file
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "platform/fs/file.h"

namespace platform::fs {

class Mapping {
 public:
  // An empty file maps to no bytes. Failures read "read PATH: REASON", a
  // directory's too.
  static std::expected<Mapping, std::string> Map(const File& file);

  Mapping(Mapping&& other) noexcept;
  Mapping& operator=(Mapping&& other) noexcept;
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  ~Mapping();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  Mapping(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void Unmap();

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform::fs
