/*
 * Compares the rows of GenerateRows with expected clock readings, on plain days, around clock
 * changes, and for repeated or unknown names. Rows and Error both go through BuiltinRows, which
 * fixes the zone data, and each reports the outcome it did not expect as a test failure. The last
 * test builds its own loader to show that zones come from the one passed in.
 */
#include "ui/ui.h"

#include <gtest/gtest.h>

#include "data/zoneinfo.h"
#include "platform/zone/test_fixtures.h"

namespace hox::ui {
namespace {

using platform::zone::CivilDate;
using platform::zone::ParseDate;

using Cells = std::vector<std::string>;

// The rows as plain lists, to compare with expected ones.
std::vector<Cells> Lists(const HourRows& rows) {
  std::vector<Cells> lists;
  // The strings are copied out of the spans, so the lists stay valid after rows is gone.
  for (std::size_t r = 0; r < rows.size(); ++r) lists.emplace_back(rows[r].begin(), rows[r].end());
  return lists;
}

// The built-in database's rows, whatever the system's tree or ZONEINFO hold.
std::expected<HourRows, std::string> BuiltinRows(const char* date,
                                                 const std::vector<std::string>& zones) {
  const platform::env::testing::FakeEnvironment noVariables;
  platform::zone::Loader loader(data::BuiltinZoneinfo(), "builtin", noVariables);
  // The date is dereferenced unchecked, so it has to be one that ParseDate accepts. The rows own
  // their cells and may outlive the loader.
  return GenerateRows(*ParseDate(date), zones, loader);
}

// After a failure the list is empty, so callers must check for 24 rows before they index.
std::vector<Cells> Rows(const char* date, const std::vector<std::string>& zones) {
  std::expected<HourRows, std::string> rows = BuiltinRows(date, zones);
  EXPECT_TRUE(rows) << date << ": " << rows.error();
  return rows ? Lists(*rows) : std::vector<Cells>();
}

// The reverse of Rows: success is the failure here, and then yields an empty string that matches
// no expected message.
std::string Error(const char* date, const std::vector<std::string>& zones) {
  std::expected<HourRows, std::string> rows = BuiltinRows(date, zones);
  EXPECT_FALSE(rows) << date;
  return rows ? std::string() : rows.error();
}

TEST(GenerateRows, WorkedExamples) {
  const std::vector<std::string> berlin_utc_new_york = {"Europe/Berlin", "UTC", "America/New_York"};
  struct Case {
    const char* date;
    std::vector<std::string> zones;
    int row;
    Cells cells;
  };
  // Two cases traced. Lord Howe skips 02:00 to 02:30: 02:00 at the old offset, UTC+10:30, is 15:30
  // UTC, where the new UTC+11 clock reads 02:30. Santiago skips midnight at 04:00 UTC: 00:00 at
  // the new offset, UTC-3, is 03:00 UTC, still before the change, so the UTC-4 clock reads 23:00
  // of the day before.
  const Case cases[] = {
      {"2024-01-15",
       {"Europe/Berlin", "America/New_York", "Asia/Tokyo"},
       0,
       {"00:00", "18:00", "08:00"}},
      {"2024-01-15",
       {"Europe/Berlin", "America/New_York", "Asia/Tokyo"},
       23,
       {"23:00", "17:00", "07:00"}},
      // Berlin skips 02:00: it resolves to 01:00 UTC, the instant of 03:00.
      {"2024-03-31", berlin_utc_new_york, 0, {"00:00", "23:00", "19:00"}},
      {"2024-03-31", berlin_utc_new_york, 1, {"01:00", "00:00", "20:00"}},
      {"2024-03-31", berlin_utc_new_york, 2, {"03:00", "01:00", "21:00"}},
      {"2024-03-31", berlin_utc_new_york, 3, {"03:00", "01:00", "21:00"}},
      {"2024-03-31", berlin_utc_new_york, 4, {"04:00", "02:00", "22:00"}},
      // Berlin repeats 02:00: the second occurrence, UTC+1, is taken.
      {"2024-10-27", berlin_utc_new_york, 1, {"01:00", "23:00", "19:00"}},
      {"2024-10-27", berlin_utc_new_york, 2, {"02:00", "01:00", "21:00"}},
      {"2024-10-27", berlin_utc_new_york, 3, {"03:00", "02:00", "22:00"}},
      // West of UTC a skipped hour moves back, a repeated one takes the first.
      {"2024-03-10", {"America/New_York", "UTC"}, 1, {"01:00", "06:00"}},
      {"2024-03-10", {"America/New_York", "UTC"}, 2, {"01:00", "06:00"}},
      {"2024-03-10", {"America/New_York", "UTC"}, 3, {"03:00", "07:00"}},
      {"2024-11-03", {"America/New_York", "UTC"}, 1, {"01:00", "05:00"}},
      {"2024-11-03", {"America/New_York", "UTC"}, 2, {"02:00", "07:00"}},
      // A 30-minute gap.
      {"2024-10-06", {"Australia/Lord_Howe", "UTC"}, 1, {"01:00", "14:30"}},
      {"2024-10-06", {"Australia/Lord_Howe", "UTC"}, 2, {"02:30", "15:30"}},
      {"2024-10-06", {"Australia/Lord_Howe", "UTC"}, 3, {"03:00", "16:00"}},
      // Ojinaga's last transition leads to CST, but its rule's CDT holds from
      // that instant on: 02:00 is skipped.
      {"2022-10-30", {"America/Ojinaga", "UTC"}, 2, {"01:00", "07:00"}},
      {"2022-10-30", {"America/Ojinaga", "UTC"}, 3, {"03:00", "08:00"}},
      // Midnight skipped: row 0 falls on the day before, or equals row 1.
      {"2024-09-08", {"America/Santiago", "UTC"}, 0, {"23:00", "03:00"}},
      {"2024-09-08", {"America/Santiago", "UTC"}, 1, {"01:00", "04:00"}},
      {"2024-03-31", {"Asia/Beirut", "UTC"}, 0, {"01:00", "22:00"}},
      {"2024-03-31", {"Asia/Beirut", "UTC"}, 1, {"01:00", "22:00"}},
      {"2024-06-01",
       {"UTC", "Asia/Kolkata", "Asia/Kathmandu", "America/St_Johns", "Australia/Eucla",
        "Etc/GMT+5"},
       0,
       {"00:00", "05:30", "05:45", "21:30", "08:45", "19:00"}},
      // Local mean time: midnight in Berlin is 23:06:32 UTC; seconds dropped.
      {"1850-01-01", {"Europe/Berlin", "UTC"}, 0, {"00:00", "23:06"}},
      {"0000-01-01", {"Europe/Berlin", "UTC"}, 0, {"00:00", "23:06"}},
      {"9999-12-31", {"America/New_York", "UTC"}, 23, {"23:00", "04:00"}},
      {"2100-07-01", {"Europe/Berlin", "UTC"}, 0, {"00:00", "22:00"}},
  };
  for (const Case& c : cases) {
    const std::vector<Cells> rows = Rows(c.date, c.zones);
    ASSERT_EQ(rows.size(), 24u) << c.date;
    // Only one row's text is compared, but each of the 24 must have a cell for each zone.
    for (const Cells& row : rows) ASSERT_EQ(row.size(), c.zones.size()) << c.date;
    EXPECT_EQ(rows[c.row], c.cells) << c.date << " row " << c.row;
  }
}

// Rules that changed in the releases since the first built-in one: an older
// database shows each of these an hour off.
TEST(GenerateRows, RecentRuleChanges) {
  struct Case {
    const char* date;
    std::vector<std::string> zones;
    Cells noon;
  };
  // Where UTC comes first, the noon row is the instant 12:00 UTC, so a cell shows its zone's
  // offset directly: 06:00 in Edmonton means UTC-6. For Dublin, equal cells mean an offset of
  // zero.
  const Case cases[] = {
      // Alberta, Manitoba and Cuba stayed on summer time in the autumn of 2026.
      {"2026-12-16",
       {"UTC", "America/Edmonton", "America/Winnipeg", "America/Havana", "Cuba"},
       {"12:00", "06:00", "07:00", "08:00", "08:00"}},
      // Morocco and Western Sahara on +00 for good since 2026-09-20.
      {"2027-04-15", {"UTC", "Africa/Casablanca", "Africa/El_Aaiun"}, {"12:00", "12:00", "12:00"}},
      // A past correction: Ireland's summer time of 1925 ended on 20 September.
      {"1925-09-27", {"Europe/Dublin", "UTC"}, {"12:00", "12:00"}},
  };
  for (const Case& c : cases) {
    const std::vector<Cells> rows = Rows(c.date, c.zones);
    ASSERT_EQ(rows.size(), 24u) << c.date;
    // The index of a row is the hour it stands for in the first zone, so 12 is noon.
    EXPECT_EQ(rows[12], c.noon) << c.date;
  }
}

// The only zone is also the base, so each hour is turned into an instant and back. Tokyo has no
// clock change that day, so no hour is skipped or repeated.
TEST(GenerateRows, OneZoneShowsItsOwnHours) {
  const std::vector<Cells> rows = Rows("2024-01-15", {"Asia/Tokyo"});
  ASSERT_EQ(rows.size(), 24u);
  for (int h = 0; h < 24; ++h) {
    // The braces build a two-character string from its digits: 7 gives "07".
    const std::string hour = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10)};
    EXPECT_EQ(rows[h], Cells{hour + ":00"});
  }
}

// The empty name loads as UTC. Berlin changes its clocks on this date, so its two columns must
// also agree in the row for the skipped hour.
TEST(GenerateRows, UtcByAnyNameAndRepeatedNamesGiveEqualColumns) {
  const std::vector<Cells> rows =
      Rows("2024-03-31", {"Europe/Berlin", "", "UTC", "Etc/UTC", "Europe/Berlin"});
  ASSERT_EQ(rows.size(), 24u);
  for (const Cells& row : rows) {
    EXPECT_EQ(row[1], row[2]);
    EXPECT_EQ(row[1], row[3]);
    EXPECT_EQ(row[0], row[4]);
  }
}

TEST(GenerateRows, RepeatedNamesInALongListGiveEqualColumns) {
  // Twelve entries but seven distinct names. "Asia/Tokyo" stands at 0, 3 and 9, so the last one
  // must find its way back to position 0, not merely to the repeat before it.
  const std::vector<std::string> zones = {
      "Asia/Tokyo",       "UTC",        "Europe/Berlin", "Asia/Tokyo",
      "America/New_York", "",           "Europe/Berlin", "Asia/Kolkata",
      "America/New_York", "Asia/Tokyo", "UTC",           "Australia/Eucla"};
  const std::vector<Cells> rows = Rows("2024-03-31", zones);
  ASSERT_EQ(rows.size(), 24u);
  for (const Cells& row : rows) {
    ASSERT_EQ(row.size(), zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        // Compares each pair of equal names once, since j stays below i.
        if (zones[i] == zones[j]) {
          EXPECT_EQ(row[i], row[j]) << i << " " << j;
        }
      }
    }
    EXPECT_EQ(row[1], row[5]);  // "" is UTC too
  }
  // "Mars/A" sorts before "Mars/B" but comes after it in the list. The expected error names
  // "Mars/B", so the sorting used to find repeats must not change the order of loading.
  std::vector<std::string> failing(10, "UTC");
  failing.insert(failing.end(), {"Mars/B", "Mars/A", "Mars/B"});
  EXPECT_EQ(Error("2024-01-15", failing), "unknown time zone Mars/B");
}

// The two kinds of error are tried in both orders, to show that position in the list decides and
// not the kind.
TEST(GenerateRows, TheFirstNameThatFailsDecides) {
  EXPECT_EQ(Error("2024-01-15", {}), "no timezones to display");
  EXPECT_EQ(Error("2024-01-15", {"Europe/Berlin", "Mars/Olympus", "a..b"}),
            "unknown time zone Mars/Olympus");
  EXPECT_EQ(Error("2024-01-15", {"a..b", "Mars/Olympus"}), "time: invalid location name");
  // These names are well formed but match no zone: the case is wrong, a folder is named, or a
  // space trails. "UTC" goes first, so a zone that loads must not hide a later failure.
  for (const char* name :
       {"America/Aysen", "europe/berlin", "Europe", "Mars/Olympus", "Europe/Berlin "}) {
    // The message repeats the name unchanged, including the trailing space of the last one.
    EXPECT_EQ(Error("2024-01-15", {"UTC", name}), std::string("unknown time zone ") + name);
  }
  // These are refused for their form: they climb with "..", or start at a root with either kind of
  // slash.
  for (const char* name :
       {"../Europe/Berlin", "Europe/../Berlin", "/Europe/Berlin", "\\Europe\\Berlin"}) {
    EXPECT_EQ(Error("2024-01-15", {name}), "time: invalid location name") << name;
  }
}

// "Mars/Olympus" exists only in the temporary folder that ZONEINFO points to, so its column shows
// that the given loader and its environment were used.
TEST(GenerateRows, LoadsZonesThroughTheGivenLoader) {
  platform::fs::testing::TempTree dir;
  platform::zone::testing::TzifSpec plus_seven;
  // One type, seven hours ahead of UTC in seconds, and no summer time.
  plus_seven.types = {{7 * 3600, false}};
  platform::zone::testing::WriteFile(dir, "Mars/Olympus", BuildTzif(plus_seven));
  const platform::env::testing::FakeEnvironment env{{"ZONEINFO", dir.Root()}};
  // An archive without entries, so the zone cannot come from there; "UTC" still has to load.
  const platform::zone::testing::Bytes no_zones = platform::zone::testing::BuildZip({});
  platform::zone::Loader loader(no_zones, "none.zip", env);
  const std::vector<std::string> zones = {"UTC", "Mars/Olympus"};
  const std::expected<HourRows, std::string> rows =
      GenerateRows(CivilDate{2024, 1, 15}, zones, loader);
  ASSERT_TRUE(rows) << rows.error();
  // Row 20 crosses midnight: 20:00 UTC plus seven hours is 03:00 on the next day.
  EXPECT_EQ(Lists(*rows)[20], (Cells{"20:00", "03:00"}));
}

}  // namespace
}  // namespace hox::ui
