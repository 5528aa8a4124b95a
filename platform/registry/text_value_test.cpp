/*
 * Runs ReadText against a scripted registry, so that stored bytes, type codes and query failures
 * can be set exactly. Each test fills a FakeRegistry, reads through one helper and compares the
 * text or the error. The fake's list of buffer sizes shows how many queries were made and with how
 * much room.
 */
#include "platform/registry/text_value.h"

#include <gtest/gtest.h>

#include "platform/registry/testing/fake_registry.h"

namespace platform::registry {
namespace {

using testing::FakeRegistry;

// Dereferences key unchecked, which holds as long as no test here sets openFailure.
std::expected<std::string, std::string> Read(FakeRegistry& reg) {
  auto key = reg.OpenKey(L"k");
  auto text = ReadText(reg, *key, L"v");
  reg.CloseKey(*key);
  return text;
}

TEST(ReadText, DecodesUtf16UpToTheFirstNul) {
  // Texts with a NUL inside give their length, since a view made from a bare literal ends at the
  // first NUL.
  struct Case {
    std::u16string_view stored;
    std::string_view want;
  } cases[] = {
      {u"UTC", "UTC"},
      {std::u16string_view(u"UTC\0", 4), "UTC"},
      {std::u16string_view(u"UTC\0\0\0", 6), "UTC"},
      {std::u16string_view(u"UTC\0junk", 8), "UTC"},
      {std::u16string_view(u"\0UTC", 4), ""},
      {u"", ""},
      {u"W. Europe Standard Time ", "W. Europe Standard Time "},
      {u"Z\u00FCrich \u6771\u4EAC", "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},  // a surrogate pair
      {u"a\xD800z", "a\xEF\xBF\xBDz"},      // a lone high surrogate
      {u"a\xDC00", "a\xEF\xBF\xBD"},        // a lone low surrogate
  };
  for (const auto& c : cases) {
    FakeRegistry reg;
    reg.SetText(c.stored);
    EXPECT_EQ(Read(reg), c.want);
  }
}

TEST(ReadText, IgnoresAFinalOddByte) {
  FakeRegistry reg;
  reg.SetText(u"UTC");
  // Seven bytes make 7 / 2 = 3 whole units, so the X is not decoded.
  reg.data.push_back(std::byte{'X'});
  EXPECT_EQ(Read(reg), "UTC");
}

TEST(ReadText, TakesExpandableStringsAsStored) {
  FakeRegistry reg;
  reg.SetText(u"%SystemRoot%\\x", kTypeExpandSz);
  EXPECT_EQ(Read(reg), "%SystemRoot%\\x");
}

TEST(ReadText, GrowsTheBufferToTheNeededSize) {
  FakeRegistry reg;
  const std::u16string text(40, u'x');  // 80 bytes
  reg.SetText(text);
  EXPECT_EQ(Read(reg), std::string(40, 'x'));
  EXPECT_EQ(reg.bufferSizes, (std::vector<std::size_t>{kFirstBufferSize, 80}));

  // The fake appends to this list on every query, so the first read's entries have to go.
  reg.bufferSizes.clear();
  reg.SetText(std::u16string(32, u'y'));  // exactly 64 bytes: no second query
  EXPECT_EQ(Read(reg), std::string(32, 'y'));
  EXPECT_EQ(reg.bufferSizes, (std::vector<std::size_t>{kFirstBufferSize}));
}

TEST(ReadText, RefusesOtherTypesAndFailedQueries) {
  FakeRegistry number;
  number.data = {std::byte{1}, std::byte{0}, std::byte{0}, std::byte{0}};
  number.type = 4;  // REG_DWORD
  EXPECT_EQ(Read(number).error(), "registry value has type 4, not a string");

  FakeRegistry list;
  // The bytes alone would decode to UTC; it is the type that makes this fail.
  list.SetText(std::u16string_view(u"UTC\0\0", 5), 7);  // REG_MULTI_SZ
  EXPECT_FALSE(Read(list));

  FakeRegistry missing;
  missing.queryFailure = QueryError{2, 0};  // ERROR_FILE_NOT_FOUND
  EXPECT_EQ(Read(missing).error(), "registry query failed with code 2");

  // "More data" that asks for no more room than it had must not loop.
  FakeRegistry stuck;
  // The fake returns this for every query. 64 is not above the 64 already tried, so ReadText gives
  // up after one.
  stuck.queryFailure = QueryError{kErrorMoreData, kFirstBufferSize};
  EXPECT_FALSE(Read(stuck));
  EXPECT_EQ(stuck.bufferSizes.size(), 1u);
}

}  // namespace
}  // namespace platform::registry
