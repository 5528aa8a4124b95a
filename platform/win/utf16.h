// Conversion between the UTF-16 of the Windows API and the UTF-8 that the
// rest of the program works in. An unpaired surrogate, or a byte sequence
// that is not valid UTF-8, becomes U+FFFD.
//
//   Narrow(L"Zürich") -> "Z\xC3\xBCrich"
//   Widen("Z\xC3\xBCrich") -> L"Zürich"
#pragma once

#include <string>
#include <string_view>

namespace platform::win {

std::string Narrow(std::wstring_view s);
std::wstring Widen(std::string_view s);

}  // namespace platform::win
