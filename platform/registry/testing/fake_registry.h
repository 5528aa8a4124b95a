// For tests: a registry holding one value under one key, scripted by the
// test, that records how it was asked.
//
//   FakeRegistry reg;
//   reg.SetText(u"UTC");            // REG_SZ, no terminating NUL
//   reg.openFailure = 5;            // or: OpenKey fails with this code
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace platform::registry::testing {

class FakeRegistry final : public Registry {
 public:
  // The script.
  std::optional<long> openFailure;
  std::optional<QueryError> queryFailure;
  std::uint32_t type = kTypeSz;
  std::vector<std::byte> data;

  // What happened.
  std::wstring openedKey;
  std::wstring queriedValue;
  std::vector<std::size_t> bufferSizes;  // one per query
  int opens = 0;
  int closes = 0;
  bool foreignKey = false;  // a handle it never gave out came back

  // Stores s as UTF-16LE code units.
  void SetText(std::u16string_view s, std::uint32_t t = kTypeSz) {
    type = t;
    data.clear();
    for (char16_t u : s) {
      data.push_back(static_cast<std::byte>(u & 0xFF));
      data.push_back(static_cast<std::byte>(u >> 8));
    }
  }

  std::expected<Key, long> OpenKey(const wchar_t* subkey) override {
    openedKey = subkey;
    if (openFailure) return std::unexpected(*openFailure);
    ++opens;
    return &handle_;
  }

  std::expected<Value, QueryError> QueryValue(Key key, const wchar_t* name,
                                              std::span<std::byte> buf) override {
    if (key != &handle_) foreignKey = true;
    queriedValue = name;
    bufferSizes.push_back(buf.size());
    if (queryFailure) return std::unexpected(*queryFailure);
    const auto size = static_cast<std::uint32_t>(data.size());
    if (buf.size() < data.size()) return std::unexpected(QueryError{kErrorMoreData, size});
    std::copy(data.begin(), data.end(), buf.begin());
    return Value{type, size};
  }

  void CloseKey(Key key) override {
    if (key != &handle_) foreignKey = true;
    ++closes;
  }

 private:
  int handle_ = 0;
};

}  // namespace platform::registry::testing
