#include "platform/text/quote.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Quote, EscapesWhatIsNotPlainPrintableText) {
  struct Case {
    std::string_view in, want;
  } cases[] = {
      {"", R"("")"},
      {"/etc/localtime", R"("/etc/localtime")"},
      {R"(C:\Users\user/.config)", R"("C:\\Users\\user/.config")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string_view("\0\x1B\x7F", 3), R"("\x00\x1b\x7f")"},
      {"caf\xC3\xA9 \xE6\x9D\xB1", "\"caf\xC3\xA9 \xE6\x9D\xB1\""},  // letters stay
      {"a\xFF"
       "b\xC3",
       R"("a\xffb\xc3")"},                        // not UTF-8
      {"\xC2\xA0\xC2\xAD", R"("\u00a0\u00ad")"},  // no-break space, soft hyphen
      {"\xE2\x80\xA8", R"("\u2028")"},            // line separator
      {"\xF3\xA0\x80\x81", R"("\U000e0001")"},    // language tag
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},       // a real U+FFFD is printable
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.in), c.want) << testing::PrintToString(c.in);
}

TEST(QuoteRune, UsesSingleQuotes) {
  EXPECT_EQ(QuoteRune(U'x'), "'x'");
  EXPECT_EQ(QuoteRune(U'\''), R"('\'')");
  EXPECT_EQ(QuoteRune(U'"'), R"('"')");
  EXPECT_EQ(QuoteRune(U'\0'), R"('\x00')");
  EXPECT_EQ(QuoteRune(U'\n'), R"('\n')");
  EXPECT_EQ(QuoteRune(0xEF), "'\xC3\xAF'");  // the first byte of a BOM, read as a character
  EXPECT_EQ(QuoteRune(0x85), R"('\u0085')");
}

}  // namespace
}  // namespace platform::text
