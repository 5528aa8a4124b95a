// A fixed list of texts packed at compile time into one character array with
// offsets, each text followed by a separator. It holds no pointers, so a
// position-independent program needs no start-up relocation for it, where an
// array of N string_views needs N.
//
//   constexpr std::array<std::string_view, 2> kWords = {"ab", "c"};
//   constexpr PackedStrings<2, PackedSize(kWords)> kPacked(kWords);
//   kPacked.Text() == "ab\nc\n", kPacked[1] == "c"
//
// StringList views one (two pointers) with the same read-only access.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace platform::text {

// Read-only access to packed texts: size, index, iteration in order.
class StringList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    constexpr Iterator(const StringList* list, std::size_t i) : list_(list), i_(i) {}
    constexpr std::string_view operator*() const { return (*list_)[i_]; }
    constexpr Iterator& operator++() {
      ++i_;
      return *this;
    }
    constexpr Iterator operator++(int) { return Iterator(list_, i_++); }
    constexpr bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const StringList* list_ = nullptr;
    std::size_t i_ = 0;
  };

  // text: the texts, each followed by one separator; starts: size + 1
  // offsets into text, the last one text's length.
  constexpr StringList(const char* text, const std::uint32_t* starts, std::size_t size)
      : text_(text), starts_(starts), size_(size) {}

  constexpr std::size_t size() const { return size_; }
  constexpr std::string_view operator[](std::size_t i) const {
    return {text_ + starts_[i], starts_[i + 1] - starts_[i] - 1};
  }
  constexpr Iterator begin() const { return {this, 0}; }
  constexpr Iterator end() const { return {this, size_}; }
  // Every text followed by its separator, in order.
  constexpr std::string_view Text() const { return {text_, starts_[size_]}; }

 private:
  const char* text_;
  const std::uint32_t* starts_;
  std::size_t size_;
};

// The room the texts take packed: each text and its separator.
template <std::size_t N>
consteval std::size_t PackedSize(const std::array<std::string_view, N>& texts) {
  std::size_t size = 0;
  for (const std::string_view s : texts) size += s.size() + 1;
  return size;
}

template <std::size_t N, std::size_t Size>
class PackedStrings {
 public:
  consteval explicit PackedStrings(const std::array<std::string_view, N>& texts,
                                   char separator = '\n') {
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
      starts_[i] = static_cast<std::uint32_t>(at);
      for (const char c : texts[i]) text_[at++] = c;
      text_[at++] = separator;
    }
    starts_[N] = static_cast<std::uint32_t>(at);
  }

  constexpr StringList List() const { return {text_.data(), starts_.data(), N}; }
  constexpr std::size_t size() const { return N; }
  constexpr std::string_view operator[](std::size_t i) const { return List()[i]; }
  constexpr std::string_view Text() const { return {text_.data(), Size}; }

 private:
  std::array<char, Size> text_{};
  std::array<std::uint32_t, N + 1> starts_{};
};

}  // namespace platform::text
