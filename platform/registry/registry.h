// Read-only access to values in the Windows registry's local-machine hive
// (HKEY_LOCAL_MACHINE), behind an interface so that the rules reading it can
// be tested anywhere with a fake. The calls mirror RegOpenKeyExW,
// RegQueryValueExW and RegCloseKey; the error codes are the system's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

namespace platform::registry {

inline constexpr std::uint32_t kTypeSz = 1;        // REG_SZ
inline constexpr std::uint32_t kTypeExpandSz = 2;  // REG_EXPAND_SZ
inline constexpr long kErrorMoreData = 234;        // ERROR_MORE_DATA

// An open key's handle.
using Key = void*;

struct Value {
  std::uint32_t type;  // kTypeSz, ...
  std::uint32_t size;  // bytes written to the buffer
};

struct QueryError {
  long code;
  std::uint32_t size;  // with kErrorMoreData: the bytes the value needs
};

class Registry {
 public:
  // Opens subkey of HKEY_LOCAL_MACHINE for querying its values only.
  virtual std::expected<Key, long> OpenKey(const wchar_t* subkey) = 0;
  // Reads the value called name into buf.
  virtual std::expected<Value, QueryError> QueryValue(Key key, const wchar_t* name,
                                                      std::span<std::byte> buf) = 0;
  // Closing cannot usefully fail, so its result is dropped.
  virtual void CloseKey(Key key) = 0;

 protected:
  ~Registry() = default;
};

// The computer's registry, or nullptr where the system has none.
Registry* System();

}  // namespace platform::registry
