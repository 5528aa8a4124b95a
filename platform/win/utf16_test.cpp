#include "platform/win/utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
  EXPECT_EQ(Narrow(std::wstring_view(lone, 3)),
            "a\xEF\xBF\xBD"
            "b");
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

TEST(Utf16, PiecesEndBetweenSequences) {
  struct Case {
    std::string_view text;
    std::size_t max, want;
  } cases[] = {
      {"abcdef", 4, 4},
      {"abc", 4, 3},
      {"abc\xC3\xBC", 4, 3},               // not between the bytes of ü
      {"ab\xE6\x9D\xB1", 4, 2},            // nor of 東
      {"a\xF0\x9F\x98\x80", 4, 1},         // nor of a four-byte sequence
      {"\xF0\x9F\x98\x80z", 4, 4},         // which may end a piece
      {"\x80\x80\x80\x80\x80\x80", 4, 4},  // stray continuation bytes: anywhere
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8PieceSize(c.text, c.max), c.want) << ::testing::PrintToString(c.text);
  }
}

// However small the pieces, the text converts as it would whole.
TEST(Utf16, ConvertsInPiecesAsWhole) {
  const std::string utf8 =
      "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 a\x80z \xE6\x9Dq "
      "\xFF\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xC3\xBC\xE6\x9D";
  const std::optional<std::wstring> whole = TryWiden(utf8);
  ASSERT_TRUE(whole);
  for (std::size_t piece = 4; piece <= 12; ++piece) {
    EXPECT_EQ(internal::TryWiden(utf8, piece), whole) << piece;
  }
  const wchar_t lone = static_cast<wchar_t>(0xD800);
  const std::wstring utf16 = *whole + L"\U0001F600\U0001F600" + lone + L"x" + lone;
  const std::optional<std::string> narrowed = TryNarrow(utf16);
  ASSERT_TRUE(narrowed);
  for (std::size_t piece = 2; piece <= 7; ++piece) {
    EXPECT_EQ(internal::TryNarrow(utf16, piece), narrowed) << piece;
  }
  EXPECT_EQ(Widen(*narrowed), utf16.substr(0, whole->size() + 4) + L"\uFFFDx\uFFFD");
}

}  // namespace
}  // namespace platform::win
