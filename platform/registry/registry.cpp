/*
 * Implements the registry interface with the Win32 calls, passing their error codes on unchanged,
 * and shares one instance that holds no state. On other systems System gives nullptr, which
 * callers must check.
 */
#include "platform/registry/registry.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform::registry {

#ifdef _WIN32

namespace {

class Win32Registry final : public Registry {
 public:
  std::expected<Key, long> OpenKey(const wchar_t* subkey) override {
    HKEY key;
    const LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_QUERY_VALUE, &key);
    if (rc != ERROR_SUCCESS) return std::unexpected(rc);
    return static_cast<Key>(key);
  }

  std::expected<Value, QueryError> QueryValue(Key key, const wchar_t* name,
                                              std::span<std::byte> buf) override {
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes back as the value's size in bytes. With
    // ERROR_MORE_DATA that is the size needed, so the error carries it too.
    DWORD size = static_cast<DWORD>(buf.size());
    const LONG rc = RegQueryValueExW(static_cast<HKEY>(key), name, nullptr, &type,
                                     reinterpret_cast<LPBYTE>(buf.data()), &size);
    if (rc != ERROR_SUCCESS)
      return std::unexpected(QueryError{rc, static_cast<std::uint32_t>(size)});
    return Value{static_cast<std::uint32_t>(type), static_cast<std::uint32_t>(size)};
  }

  void CloseKey(Key key) override { RegCloseKey(static_cast<HKEY>(key)); }
};

// Initialised at compile time, so System can be used even while other statics are being
// constructed.
constinit Win32Registry system_registry;

}  // namespace

Registry* System() { return &system_registry; }

#else

Registry* System() { return nullptr; }

#endif

}  // namespace platform::registry
