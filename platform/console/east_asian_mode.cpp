/*
 * Works out whether ambiguous-width characters take two columns. EastAsianMode tries the forcing
 * variable first and falls back to one platform test, a code page lookup or a locale parse. The
 * answer is computed afresh on each call and no state is kept.
 */
#include "platform/console/east_asian_mode.h"

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform::console {

namespace {

// Each letter must match the front of what remains of "utf8", so "UTF-16" fails at its "1", and an
// empty or cut-off codeset fails because letters are left over.
bool IsUtf8Codeset(std::string_view codeset) {
  std::string_view expected = "utf8";
  for (char c : codeset) {
    if (c == '-') continue;  // UTF-8 and UTF8 alike
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (expected.empty() || c != expected.front()) return false;
    expected.remove_prefix(1);
  }
  return expected.empty();
}

}  // namespace

bool IsEastAsianCodePage(unsigned code_page) {
  switch (code_page) {
    case 932:    // Japanese, Shift JIS
    case 936:    // Simplified Chinese, GBK
    case 949:    // Korean, Unified Hangul Code
    case 950:    // Traditional Chinese, Big5
    case 51932:  // Japanese, EUC
      return true;
    default:
      return false;
  }
}

bool IsEastAsianLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  // The whole language part is compared, so "jav_ID.UTF-8" does not pass as "ja".
  if (language != "zh" && language != "ja" && language != "ko") return false;
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view codeset = locale.substr(dot + 1);
  return IsUtf8Codeset(codeset.substr(0, codeset.find('@')));
}

bool EastAsianMode(const char* force_variable, const env::Environment& environment) {
  if (const auto forced = environment.Get(force_variable); forced && !forced->empty())
    return *forced == "1";
#ifdef _WIN32
  return IsEastAsianCodePage(GetConsoleOutputCP());  // 0 without a console
#else
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first non-empty variable settles it even when the answer is no: LC_ALL=C hides
    // LANG=ja_JP.UTF-8.
    if (const auto value = environment.Get(name); value && !value->empty())
      return IsEastAsianLocale(*value);
  }
  return false;
#endif
}

}  // namespace platform::console
