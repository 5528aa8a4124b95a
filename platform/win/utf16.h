// Conversion between the UTF-16 of the Windows API and the UTF-8 that the
// rest of the program works in. An unpaired surrogate, or a byte sequence
// that is not valid UTF-8, becomes U+FFFD.
//
//   Narrow(L"Zürich") -> "Z\xC3\xBCrich"
//   Widen("Z\xC3\xBCrich") -> L"Zürich"
//
// The system converts at most INT_MAX units a call, so longer texts go in
// pieces that end between characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::win {

// nullopt when the system fails to convert.
std::optional<std::string> TryNarrow(std::wstring_view s);
std::optional<std::wstring> TryWiden(std::string_view s);

// As the above; a failure, which takes the system running out of memory,
// gives the empty text.
std::string Narrow(std::wstring_view s);
std::wstring Widen(std::string_view s);

// The length of the longest start of s, at most max (at least 4) bytes,
// that ends between two UTF-8 sequences, so converting the pieces one by one
// gives what converting the whole does.
std::size_t Utf8PieceSize(std::string_view s, std::size_t max);

namespace internal {
// TryNarrow and TryWiden converting at most piece units a call.
std::optional<std::string> TryNarrow(std::wstring_view s, std::size_t piece);
std::optional<std::wstring> TryWiden(std::string_view s, std::size_t piece);
}  // namespace internal

}  // namespace platform::win
