#include "tzlookup/windows_table.h"

#include <gtest/gtest.h>

#include "data/zoneinfo.h"
#include "platform/env/testing/fake_environment.h"
#include "platform/fs/eval_symlinks.h"
#include "platform/fs/testing/temp_tree.h"
#include "platform/registry/testing/fake_registry.h"
#include "tzlookup/timezonelookup.h"

namespace hox::tzlookup {
namespace {

using platform::registry::kTypeExpandSz;
using platform::registry::QueryError;
using platform::registry::testing::FakeRegistry;

// Checks the step asked for the right key and value and closed what it opened.
void ExpectTidy(const FakeRegistry& reg) {
  EXPECT_EQ(reg.openedKey, L"SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation");
  if (reg.opens == 0) return;
  EXPECT_EQ(reg.queriedValue, L"TimeZoneKeyName");
  EXPECT_EQ(reg.closes, 1);
  EXPECT_FALSE(reg.foreignKey);
}

TEST(CheckWindows, MapsTheRegistryNameAsStoredOrWithStandardTime) {
  using namespace std::string_view_literals;
  struct Case {
    std::u16string_view stored;
    std::string_view want;
  } cases[] = {
      {u"W. Europe Standard Time", "Europe/Berlin"},
      {u"W. Europe", "Europe/Berlin"},
      {u"UTC", "Etc/UTC"},
      {u"UTC+12", "Etc/GMT-12"},
      {u"Dateline Standard Time", "Etc/GMT+12"},
      {u"Russia Time Zone 3", "Europe/Samara"},
      {u"Central Standard Time (Mexico)", "America/Mexico_City"},
      {u"Central Standard Time", "America/Chicago"},
      {u"Central", "America/Chicago"},
      // Zones that keep these Windows zones' clocks: Chihuahua and Almaty
      // have left them.
      {u"Mountain Standard Time (Mexico)", "America/Mazatlan"},
      {u"Central Asia Standard Time", "Asia/Bishkek"},
      {u"Central Asia", "Asia/Bishkek"},
      {u"W. Europe Standard Time\0"sv, "Europe/Berlin"},
      {u"W. Europe Standard Time\0\0\0"sv, "Europe/Berlin"},
      {u"W. Europe\0 Standard Time"sv, "Europe/Berlin"},
      // Nothing is trimmed or folded: these leave the decision to localtime.
      {u"w. europe standard time", ""},
      {u"W. Europe Standard Time ", ""},
      {u" UTC", ""},
      {u"Russia Time Zone 3 Standard Time", ""},
      {u"", ""},
      {u"\0UTC"sv, ""},
  };
  for (const auto& c : cases) {
    FakeRegistry reg;
    reg.SetText(c.stored);
    const auto got = New("", WithRegistry(&reg)).checkWindows();
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, c.want) << testing::PrintToString(std::u16string(c.stored));
    ExpectTidy(reg);
  }
}

TEST(CheckWindows, ReadsAnyStoredShapeOfAString) {
  FakeRegistry odd;  // a final odd byte
  odd.SetText(u"UTC");
  odd.data.push_back(std::byte{'X'});

  FakeRegistry expand;  // expandable, taken as stored
  expand.SetText(u"UTC", kTypeExpandSz);

  FakeRegistry padded;  // longer than the first buffer
  padded.SetText(std::u16string_view(u"W. Central Africa Standard Time\0\0\0\0\0\0\0\0\0\0", 41));

  for (FakeRegistry* reg : {&odd, &expand, &padded}) {
    const auto got = New("", WithRegistry(reg)).checkWindows();
    ASSERT_TRUE(got) << got.error();
    EXPECT_FALSE(got->empty());
    ExpectTidy(*reg);
  }
  EXPECT_EQ(New("", WithRegistry(&odd)).checkWindows(), "Etc/UTC");
  EXPECT_EQ(New("", WithRegistry(&expand)).checkWindows(), "Etc/UTC");
  EXPECT_EQ(New("", WithRegistry(&padded)).checkWindows(), "Africa/Lagos");
  EXPECT_EQ(padded.bufferSizes, (std::vector<std::size_t>{64, 82, 64, 82}));
}

TEST(CheckWindows, FailsWithFixedMessagesAndClosesTheKey) {
  FakeRegistry closed;
  closed.openFailure = 5;  // ERROR_ACCESS_DENIED
  EXPECT_EQ(New("", WithRegistry(&closed)).checkWindows().error(), "failed to open registry key");
  EXPECT_EQ(closed.closes, 0);
  ExpectTidy(closed);

  FakeRegistry number;
  number.SetText(u"UTC");
  number.type = 4;  // REG_DWORD
  FakeRegistry list;
  list.SetText(u"UTC", 7);  // REG_MULTI_SZ
  FakeRegistry absent;
  absent.queryFailure = QueryError{2, 0};  // ERROR_FILE_NOT_FOUND
  for (FakeRegistry* reg : {&number, &list, &absent}) {
    EXPECT_EQ(New("", WithRegistry(reg)).checkWindows().error(),
              "can not find windows timezone configuration");
    ExpectTidy(*reg);
  }
}

TEST(CheckWindows, YieldsNothingWithoutARegistry) {
  EXPECT_EQ(New("", WithRegistry(nullptr)).checkWindows(), "");
}

// Local: the registry decides when it names a known zone or fails; only an
// unknown or empty name lets the localtime link decide.
TEST(Local, PrefersTheRegistryOverTheLocaltimeLink) {
  platform::fs::testing::TempTree t;
  t.File("zoneinfo/UCT");
  t.File("zoneinfo/Asia/Tokyo");
  const std::string localtime = t.Path("zoneinfo/Asia/Tokyo");
  const std::string missing = t.Path("no/localtime");
  // The resolution failure comes through unchanged, in the system's words.
  const std::string missingError = platform::fs::EvalSymlinks(missing).error();
#ifdef _WIN32
  const std::string tokyo = "Tokyo";  // backslash paths: the final component
#else
  const std::string tokyo = "Asia/Tokyo";
#endif

  struct Case {
    std::u16string_view stored;
    std::optional<long> openFailure;
    bool link;  // a localtime path that resolves, else a missing one
    std::expected<std::string, std::string> want;
  } cases[] = {
      {u"W. Europe Standard Time", {}, false, "Europe/Berlin"},  // link never examined
      {u"Tokyo", {}, true, "Asia/Tokyo"},                        // "Tokyo Standard Time"
      {u"w. europe standard time", {}, true, tokyo},
      {u"", {}, true, tokyo},
      {u"nowhere", {}, false, std::unexpected(missingError)},
      {u"UTC", 2, true, std::unexpected("failed to open registry key")},
  };
  const platform::env::testing::FakeEnvironment noVariables;
  platform::zone::Loader zones(data::BuiltinZoneinfo(), "builtin", noVariables);
  for (const auto& c : cases) {
    FakeRegistry reg;
    reg.SetText(c.stored);
    reg.openFailure = c.openFailure;
    EXPECT_EQ(New(c.link ? localtime : missing, WithRegistry(&reg), WithEnvironment(noVariables))
                  .Local(zones),
              c.want)
        << testing::PrintToString(std::u16string(c.stored));
  }

  FakeRegistry number;
  number.type = 4;
  EXPECT_EQ(
      New(localtime, WithRegistry(&number), WithEnvironment(noVariables)).Local(zones).error(),
      "can not find windows timezone configuration");
}

}  // namespace
}  // namespace hox::tzlookup
