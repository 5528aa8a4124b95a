/*
 * Builds small sets and compares the whole help text, blanks and tabs included, with a literal.
 * The options are never parsed: names, usage lines and defaults come from the definitions alone,
 * so HelpText can be checked without a stream.
 */
#include <gtest/gtest.h>

#include "platform/flag/flag_set.h"
#include "platform/flag/testing/list_value.h"

namespace platform::flag {
namespace {

using testing::ListValue;

TEST(HelpText, SortsByNameAndShowsTypesAndDefaultsThatDiffer) {
  ListValue timezones;
  FlagSet set("hox", ErrorHandling::kContinueOnError);
  // The definition order differs from the expected one, where list-supported-timezones precedes
  // localtime because i sorts before o. The path further down has single backslashes in memory,
  // and quoting doubles them.
  set.String("date", "2025-01-31", "The date to display");
  set.Bool("include-local-timezone", true, "Include the local timezone");
  set.String("localtime", "/etc/localtime", "Filepath to localtime");
  set.Bool("list-supported-timezones", false, "List supported timezones");
  set.String("config-file", "C:\\Users\\user/.config/hox/hox.json", "Config file path");
  set.Var(timezones, "timezones", "A comma separated list of timezones");

  EXPECT_EQ(set.HelpText(),
            "Usage of hox:\n"
            "  -config-file string\n"
            "    \tConfig file path (default \"C:\\\\Users\\\\user/.config/hox/hox.json\")\n"
            "  -date string\n"
            "    \tThe date to display (default \"2025-01-31\")\n"
            "  -include-local-timezone\n"
            "    \tInclude the local timezone (default true)\n"
            "  -list-supported-timezones\n"
            "    \tList supported timezones\n"
            "  -localtime string\n"
            "    \tFilepath to localtime (default \"/etc/localtime\")\n"
            "  -timezones value\n"
            "    \tA comma separated list of timezones\n");
}

TEST(HelpText, QuotesTextDefaults) {
  struct Case {
    std::string_view value, shown;
  } cases[] = {
      {"a\\b\"c", R"("a\\b\"c")"},
      {"\x01\x7F\n", R"("\x01\x7f\n")"},
      {"x\xFFy", R"("x\xffy")"},                                  // not UTF-8
      {"\xE2\x80\xA8\xF3\xA0\x80\x81", R"("\u2028\U000e0001")"},  // not printable
      {"Z\xC3\xBCrich ", "\"Z\xC3\xBCrich \""},                   // letters and blanks stay
  };
  for (const auto& c : cases) {
    FlagSet set("p", ErrorHandling::kContinueOnError);
    set.String("s", c.value, "S");
    EXPECT_EQ(set.HelpText(),
              "Usage of p:\n  -s string\n    \tS (default " + std::string(c.shown) + ")\n");
  }
}

// An on/off value of the caller's own.
class Switch final : public Value {
 public:
  std::expected<void, std::string> Set(std::string_view) override { return {}; }
  // Differs from ZeroString, so the default is shown, and unquoted, since the option is not
  // defined by String.
  std::string String() const override { return "on"; }
  std::string ZeroString() const override { return "off"; }
  bool IsBool() const override { return true; }
};

TEST(HelpText, LeavesOutDefaultsEqualToAnUnsetValue) {
  ListValue empty, one_empty, two;
  one_empty.items = {""};  // shown as [], like the unset list
  // The items "a b" and "c" join with a blank to [a b c], so the text does not show where one
  // ends.
  two.items = {"a b", "c"};
  Switch on;
  FlagSet set("p", ErrorHandling::kContinueOnError);
  set.String("a", "", "A");
  set.Bool("b", false, "B");
  set.Var(empty, "c", "C");
  set.Var(one_empty, "d", "D");
  set.Var(two, "e", "E");
  set.Var(on, "f", "F");
  two.items = {"later"};  // the default is the text at definition

  EXPECT_EQ(set.HelpText(),
            "Usage of p:\n"
            "  -a string\n    \tA\n"
            "  -b\n    \tB\n"
            "  -c value\n    \tC\n"
            "  -d value\n    \tD\n"
            "  -e value\n    \tE (default [a b c])\n"
            "  -f\n    \tF (default on)\n");
}

// The default goes after the last usage line, not the first, and an empty set name drops the "of"
// part of the heading.
TEST(HelpText, IndentsEveryLineOfAHelpTextAndNeedsNoSetName) {
  FlagSet set("", ErrorHandling::kContinueOnError);
  set.Bool("v", true, "Say more.\nMuch more.");
  EXPECT_EQ(set.HelpText(), "Usage:\n  -v\n    \tSay more.\n    \tMuch more. (default true)\n");
}

}  // namespace
}  // namespace platform::flag
