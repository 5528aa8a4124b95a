// Reading a registry string value as UTF-8 text. The value is stored as
// UTF-16LE code units, usually with a terminating NUL:
//
//   bytes 55 00 54 00 43 00 00 00  (REG_SZ)  -> "UTC"
#pragma once

#include <expected>
#include <string>

#include "platform/registry/registry.h"

namespace platform::registry {

// The first buffer tried; a longer value is read again into one of its size.
inline constexpr std::size_t kFirstBufferSize = 64;

// The text of the value called name under key: REG_SZ or REG_EXPAND_SZ,
// taken as stored (nothing is expanded), up to its first NUL; a final odd
// byte is ignored and an unpaired surrogate becomes U+FFFD. No data at all
// is the empty text. Any other type, and any failure to query, is an error.
std::expected<std::string, std::string> ReadText(Registry& registry, Key key, const wchar_t* name);

}  // namespace platform::registry
