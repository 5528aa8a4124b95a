/*
 * Hands a mapping from one object to another, leaving the source empty so that its destructor
 * unmaps nothing.
 */
#include "platform/fs/mapping.h"

#include <utility>

namespace platform::fs {

Mapping::Mapping(Mapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

Mapping& Mapping::operator=(Mapping&& other) noexcept {
  if (this != &other) {
    // Comes before data_ is overwritten, or the old mapping's address would be lost.
    Unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

Mapping::~Mapping() { Unmap(); }

}  // namespace platform::fs
