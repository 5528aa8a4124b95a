// Whether the console lays out characters of ambiguous East Asian width
// (Greek and Cyrillic letters, box drawing, "±", ...) two columns wide, as
// consoles set up for Chinese, Japanese or Korean do. Decided once at start:
//
//   1. A forcing variable, when set and not empty: on exactly when it is "1".
//   2. On Windows, the console output code page: 932, 936, 949, 950, 51932.
//   3. Elsewhere, the locale, as terminals read it: the first of LC_ALL,
//      LC_CTYPE and LANG that is set and not empty names Chinese, Japanese or
//      Korean with a UTF-8 codeset (ja_JP.UTF-8, zh_CN.utf8, ko_KR.UTF-8).
#pragma once

#include <string_view>

#include "platform/env/environment.h"

namespace platform::console {

// The mode for this process; force_variable names the variable of step 1.
bool EastAsianMode(const char* force_variable,
                   const env::Environment& environment = env::Process());

// Step 2: whether a Windows code page is one of the East Asian double-byte ones.
bool IsEastAsianCodePage(unsigned code_page);

// Step 3: whether a locale name such as "ja_JP.UTF-8" is Chinese, Japanese or
// Korean in UTF-8.
bool IsEastAsianLocale(std::string_view locale);

}  // namespace platform::console
