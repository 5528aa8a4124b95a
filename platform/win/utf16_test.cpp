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

}  // namespace
}  // namespace platform::win
