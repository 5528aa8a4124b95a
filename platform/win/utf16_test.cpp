#include "platform/win/utf16.h"

#include <gtest/gtest.h>

namespace platform::win {
namespace {

TEST(Utf16, RoundTripsEveryPlane) {
  const std::string utf8 = "UTC Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80";
  const std::wstring utf16 = L"UTC Z\u00FCrich \u6771\u4EAC \U0001F600";
  EXPECT_EQ(Widen(utf8), utf16);
  EXPECT_EQ(Narrow(utf16), utf8);
  EXPECT_EQ(Narrow(L""), "");
  EXPECT_EQ(Widen(""), L"");
}

TEST(Utf16, UnpairedSurrogateBecomesReplacement) {
  const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b'};
  EXPECT_EQ(Narrow(std::wstring_view(lone, 3)), "a\xEF\xBF\xBD" "b");
}

// Text bound for a console may hold any bytes; what is not UTF-8 must still
// show, as U+FFFD, and leave its neighbours alone.
TEST(Utf16, InvalidUtf8BecomesReplacement) {
  struct Case {
    const char* name;
    std::string_view utf8;
    std::wstring_view utf16;
  } cases[] = {
      {"lone continuation byte", "a\x80z", L"a\uFFFDz"},
      {"byte that starts nothing", "a\xFFz", L"a\uFFFDz"},
      {"lead byte without its continuation", "Z\xFCrich", L"Z\uFFFDrich"},
      {"sequence cut short by ASCII", "a\xE6\x9Dz", L"a\uFFFDz"},
      {"sequence cut short by the end", "\xE6\x9D\xB1\xE6\x9D", L"\u6771\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Widen(c.utf8), c.utf16) << c.name;
}

}  // namespace
}  // namespace platform::win
