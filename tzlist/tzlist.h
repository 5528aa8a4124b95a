// The zone names hox supports: exactly the zones of the built-in database,
// in ascending byte order ("CST6CDT" before "Canada/Atlantic").
//
//   for (std::string_view name : tzlist::Timezones) ...   // "Africa/Abidjan" ...
//   tzlist::Timezones.Lines()   // "Africa/Abidjan\nAfrica/Accra\n...Zulu\n"
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace hox::tzlist {

// A read-only list of names kept in one text blob.
class Names {
 public:
  static constexpr std::size_t kCount = 597;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(std::size_t i) : i_(i) {}
    std::string_view operator*() const { return Names()[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(i_++); }
    bool operator==(const Iterator&) const = default;

   private:
    std::size_t i_ = 0;
  };

  constexpr std::size_t size() const { return kCount; }
  std::string_view operator[](std::size_t i) const;
  Iterator begin() const { return Iterator(0); }
  Iterator end() const { return Iterator(kCount); }

  // Every name followed by a line feed: the list as list mode prints it.
  std::string_view Lines() const;
};

inline constexpr Names Timezones;

}  // namespace hox::tzlist
