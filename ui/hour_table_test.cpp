/*
 * Generates the rows of one real day, prints them into memory and compares the start, the end and
 * the line count of the text.
 */
#include "ui/hour_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/zoneinfo.h"
#include "platform/env/testing/fake_environment.h"
#include "platform/testing/memory_stream.h"

namespace hox::ui {
namespace {

// Drops the result of PrintHourTable, as the tests judge the text that arrived.
std::string Print(std::span<const std::string> cities, const HourRows& rows) {
  platform::testing::MemoryStream out;
  PrintHourTable(out.file(), false, cities, rows);
  return out.Text();
}

TEST(HourTable, BerlinNewYorkTokyoInJanuary) {
  const std::vector<std::string> zones = {"Europe/Berlin", "America/New_York", "Asia/Tokyo"};
  const platform::env::testing::FakeEnvironment noVariables;
  platform::zone::Loader loader(data::BuiltinZoneinfo(), "builtin", noVariables);
  const auto rows = GenerateRows({2024, 1, 15}, zones, loader);
  // An assertion, not an expectation: the rows are dereferenced below.
  ASSERT_TRUE(rows.has_value()) << rows.error();
  // The headings come out in capitals with the underscore as a space, and "NEW YORK" sets its
  // column's width.
  const std::vector<std::string> cities = {"Berlin", "New_York", "Tokyo"};

  const std::string table = Print(cities, *rows);
  EXPECT_TRUE(
      table.starts_with("+--------+----------+-------+\n"
                        "| BERLIN | NEW YORK | TOKYO |\n"
                        "+--------+----------+-------+\n"
                        "| 00:00  | 18:00    | 08:00 |\n"
                        "| 01:00  | 19:00    | 09:00 |\n"))
      << table;
  EXPECT_TRUE(
      table.ends_with("| 23:00  | 17:00    | 07:00 |\n"
                      "+--------+----------+-------+\n"))
      << table;
  // Three rules, one heading line and 24 hour lines make 28.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 28);
}

}  // namespace
}  // namespace hox::ui
