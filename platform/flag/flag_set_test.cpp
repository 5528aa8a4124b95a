/*
 * Feeds command lines to FlagSet::Parse and compares the option values, the arguments left over,
 * the returned error and the exact output with what is expected. Options bundles a set with a
 * memory stream, and the tables run each row on a fresh set, so no option stays set from the row
 * before. Continue-on-error sets hand their failure to the test; exit-on-error mode ends the
 * process and is run in death tests through ParseOrExit.
 */
#include "platform/flag/flag_set.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/flag/testing/list_value.h"

namespace platform::flag {
namespace {

using Args = std::vector<const char*>;
using testing::ListValue;
using testing::MemoryStream;

// A set with every kind of option, writing to memory.
struct Options {
  // Runs after the member initializers below, so list is defined last, yet the help text shows it
  // second: the order there is by name, not by definition.
  Options() {
    set.Var(list, "list", "A list");
    set.SetOutput(out.file());
  }
  // Keeps the arguments in a member because the set holds a view into them: Rest reads that view
  // after Parse has returned, when a local vector would be gone.
  std::expected<void, ParseError> Parse(Args arguments) {
    args = std::move(arguments);
    return set.Parse(args);
  }
  std::vector<std::string_view> Rest() const { return {set.Args().begin(), set.Args().end()}; }

  ListValue list;
  MemoryStream out;
  Args args;
  // Must come before date, path, on and off: members are initialized in declaration order, and
  // those four call into this set.
  FlagSet set{"prog", ErrorHandling::kContinueOnError};
  std::string* date = set.String("date", "2025-01-31", "The date");
  std::string* path = set.String("path", "", "A path");
  bool* on = set.Bool("on", true, "Starts on");
  bool* off = set.Bool("off", false, "Starts off");
};

// The arguments as a line, for failure reports.
std::string Show(const Args& args) {
  std::string line;
  for (const char* arg : args) line += ::testing::PrintToString(std::string_view(arg)) + " ";
  return line;
}

// Options -list, -off and -path show no default because theirs, "[]", "false" and "", equal the
// text of an unset value; -on starts at true and so shows it.
constexpr std::string_view kHelp =
    "Usage of prog:\n"
    "  -date string\n"
    "    \tThe date (default \"2025-01-31\")\n"
    "  -list value\n"
    "    \tA list\n"
    "  -off\n"
    "    \tStarts off\n"
    "  -on\n"
    "    \tStarts on (default true)\n"
    "  -path string\n"
    "    \tA path\n";

TEST(FlagSet, ParseSetsValuesAndLeavesWhatFollowsTheOptions) {
  // "-date" "--" "x" makes "--" the date, since a text option takes the next argument unseen, and
  // x is left over. "-list=" gives one empty item rather than none, and of "a,b" followed by "c"
  // only c remains, as each Set clears the list first.
  struct Case {
    Args args;
    std::string date;
    bool on, off;
    std::vector<std::string> list;
    std::vector<std::string_view> rest;
  } cases[] = {
      {{}, "2025-01-31", true, false, {}, {}},
      {{"-date", "2024-01-01"}, "2024-01-01", true, false, {}, {}},
      {{"--date", "2024-01-01", "x"}, "2024-01-01", true, false, {}, {"x"}},
      {{"-date=2024-01-01"}, "2024-01-01", true, false, {}, {}},
      {{"--date="}, "", true, false, {}, {}},
      {{"-date=a=b"}, "a=b", true, false, {}, {}},
      {{"-date", "-h"}, "-h", true, false, {}, {}},  // the next argument, whatever it is
      {{"-date", "--", "x"}, "--", true, false, {}, {"x"}},
      {{"-date", "a", "-date", "b"}, "b", true, false, {}, {}},
      {{"-off", "-on=0"}, "2025-01-31", false, true, {}, {}},
      {{"-on=False", "--off=T"}, "2025-01-31", false, true, {}, {}},
      {{"-on=f", "-on"}, "2025-01-31", true, false, {}, {}},
      // An on/off option never takes the next argument, which then ends the options.
      {{"-on", "false", "-date", "x"}, "2025-01-31", true, false, {}, {"false", "-date", "x"}},
      {{"-list", "a,b", "-list", "c"}, "2025-01-31", true, false, {"c"}, {}},
      {{"-list="}, "2025-01-31", true, false, {""}, {}},
      {{"-list", " Asia/Tokyo,,b"}, "2025-01-31", true, false, {" Asia/Tokyo", "", "b"}, {}},
      {{"--", "-x"}, "2025-01-31", true, false, {}, {"-x"}},
      {{"-off", "--"}, "2025-01-31", true, true, {}, {}},
      {{"Foo", "-x"}, "2025-01-31", true, false, {}, {"Foo", "-x"}},
      {{"-", "-x"}, "2025-01-31", true, false, {}, {"-", "-x"}},
      {{"", "-x"}, "2025-01-31", true, false, {}, {"", "-x"}},
      {{"-off", "x", "-", "--"}, "2025-01-31", true, true, {}, {"x", "-", "--"}},
  };
  for (const auto& c : cases) {
    Options o;
    SCOPED_TRACE(Show(c.args));
    EXPECT_TRUE(o.Parse(c.args));
    EXPECT_EQ(*o.date, c.date);
    EXPECT_EQ(*o.on, c.on);
    EXPECT_EQ(*o.off, c.off);
    EXPECT_EQ(o.list.items, c.list);
    EXPECT_EQ(o.Rest(), c.rest);
    EXPECT_EQ(o.out.Text(), "");
  }
}

TEST(FlagSet, MalformedLineWritesTheMessageAndTheHelpText) {
  // In these rows a message about a name shows one dash however many were typed, so "--x=1" is
  // reported as -x, while bad syntax repeats the whole argument. "-on=" has a value, an empty one,
  // and fails as an invalid boolean, not as a missing argument.
  struct Case {
    Args args;
    std::string message;
  } cases[] = {
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--x=1"}, "flag provided but not defined: -x"},
      {{"-Date", "2024-01-01"}, "flag provided but not defined: -Date"},
      {{"-date"}, "flag needs an argument: -date"},
      {{"--list"}, "flag needs an argument: -list"},
      {{"---date=2024-01-01"}, "bad flag syntax: ---date=2024-01-01"},
      {{"-=x"}, "bad flag syntax: -=x"},
      {{"--="}, "bad flag syntax: --="},
      {{"-on=maybe"}, "invalid boolean value \"maybe\" for -on: parse error"},
      {{"-on="}, "invalid boolean value \"\" for -on: parse error"},
      {{"-off=\xFF\t"}, "invalid boolean value \"\\xff\\t\" for -off: parse error"},
  };
  for (const auto& c : cases) {
    Options o;
    SCOPED_TRACE(Show(c.args));
    auto result = o.Parse(c.args);
    // ASSERT, not EXPECT: calling error() on a result that holds success is undefined.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ParseError::kMalformed);
    EXPECT_EQ(result.error().message, c.message);
    EXPECT_EQ(o.out.Text(), c.message + "\n" + std::string(kHelp));
  }
}

TEST(FlagSet, FirstFailureEndsParsing) {
  Options o;
  // The first option takes effect before -x stops the walk, so date is a and not b, and -y gets no
  // message of its own.
  ASSERT_FALSE(o.Parse({"-date=a", "-x", "-date=b", "-y"}));
  EXPECT_EQ(*o.date, "a");
  EXPECT_EQ(o.out.Text(), "flag provided but not defined: -x\n" + std::string(kHelp));
}

TEST(FlagSet, HelpRequestWritesTheHelpTextWithTheDefinedDefaults) {
  // An attached value does not matter, so "--help=no" still asks for help. In the last row date
  // has become 2024-01-01, yet the text must show 2025-01-31, which was recorded at definition.
  for (const Args& args : {Args{"-h"}, Args{"-help"}, Args{"--h"}, Args{"--help"},
                           Args{"--help=no"}, Args{"-h="}, Args{"-date", "2024-01-01", "-h"}}) {
    Options o;
    SCOPED_TRACE(Show(args));
    auto result = o.Parse(args);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ParseError::kHelpRequested);
    EXPECT_EQ(o.out.Text(), kHelp);
  }
}

// Counts how often the expensive default is asked for.
int g_default_calls = 0;
std::string Expensive() {
  ++g_default_calls;
  return "2026-12-15";
}

TEST(FlagSet, AFoundDefaultIsFoundOnlyWhenNeeded) {
  // Giving -day on the command line, once or twice, makes the function superfluous; behind "--"
  // the same text is an ordinary argument, so the default is needed once.
  struct Case {
    Args args;
    std::string want;  // the value after parsing
    int calls;         // how often the default was found
  } cases[] = {
      {{"-day", "2024-01-15"}, "2024-01-15", 0},
      {{"-day=x", "-day", "y"}, "y", 0},
      {{}, "2026-12-15", 1},
      {{"-other"}, "2026-12-15", 1},
      {{"--", "-day", "x"}, "2026-12-15", 1},
  };
  for (const Case& c : cases) {
    MemoryStream out;
    FlagSet set("prog", ErrorHandling::kContinueOnError);
    set.SetOutput(out.file());
    // Reset before the option is defined, so that a call made at definition would be counted too.
    g_default_calls = 0;
    std::string* day = set.String("day", Expensive, "The day");
    (void)set.Bool("other", false, "Other");
    EXPECT_TRUE(day->empty());
    Args args = c.args;
    ASSERT_TRUE(set.Parse(args)) << Show(c.args);
    EXPECT_EQ(*day, c.want) << Show(c.args);
    EXPECT_EQ(g_default_calls, c.calls) << Show(c.args);
  }
  // The help text shows the default even after the value was set.
  MemoryStream out;
  FlagSet set("prog", ErrorHandling::kContinueOnError);
  set.SetOutput(out.file());
  (void)set.String("day", Expensive, "The day");
  // Setting day to x spares Parse the function, but the help text written for -h still asks it,
  // hence 2026-12-15 and not x in the output.
  Args args = {"-day", "x", "-h"};
  EXPECT_FALSE(set.Parse(args));
  EXPECT_EQ(out.Text(), "Usage of prog:\n  -day string\n    \tThe day (default \"2026-12-15\")\n");
}

TEST(FlagSet, OptionNamedHelpIsAnOptionLikeAnyOther) {
  Options o;
  bool* help = o.set.Bool("help", false, "Help");
  ASSERT_TRUE(o.Parse({"-help", "x"}));
  EXPECT_TRUE(*help);
  EXPECT_EQ(o.out.Text(), "");
  ASSERT_FALSE(o.Parse({"-h"}));  // still a help request
}

// Rejects every text, as a value with rules of its own may.
class Refusing final : public Value {
 public:
  std::expected<void, std::string> Set(std::string_view) override {
    return std::unexpected("no thanks");
  }
  std::string String() const override { return ""; }
  std::string ZeroString() const override { return ""; }
  // A field decides, so one class serves for both an option that needs an argument and an on/off
  // one.
  bool IsBool() const override { return bool_; }
  bool bool_ = false;
};

TEST(FlagSet, ValueThatRejectsItsTextGivesItsReason) {
  Refusing refusing, refusing_bool;
  refusing_bool.bool_ = true;
  struct Case {
    Args args;
    std::string message;
  } cases[] = {
      {{"-r", "a\"b"}, "invalid value \"a\\\"b\" for flag -r: no thanks"},
      {{"-b=1"}, "invalid boolean value \"1\" for -b: no thanks"},
      {{"-b"}, "invalid boolean flag b: no thanks"},
  };
  for (const auto& c : cases) {
    MemoryStream out;
    FlagSet set("prog", ErrorHandling::kContinueOnError);
    set.SetOutput(out.file());
    set.Var(refusing, "r", "R");
    set.Var(refusing_bool, "b", "B");
    auto result = set.Parse(c.args);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, c.message);
    EXPECT_EQ(out.Text(), c.message + "\nUsage of prog:\n  -b\n    \tB\n  -r value\n    \tR\n");
  }
}

// Parses args in a set like Options' in exit-on-error mode, on standard error.
void ParseOrExit(Args args) {
  FlagSet set("prog", ErrorHandling::kExitOnError);
  ListValue list;
  set.String("date", "2025-01-31", "The date");
  set.String("path", "", "A path");
  set.Bool("on", true, "Starts on");
  set.Bool("off", false, "Starts off");
  set.Var(list, "list", "A list");
  // 100 differs from the 2 and 0 that Parse itself exits with, so it proves success. Should Parse
  // return a failure, this function would return too and the death test would fail.
  if (set.Parse(args)) std::exit(100);
}

// Each statement runs in a child process, so its exit does not end the test program. The explicit
// Matcher compares the whole of standard error; a bare string would be taken as a regular
// expression, in which the parentheses of the help text have a meaning.
TEST(FlagSetDeathTest, ExitOnErrorEndsWithStatusTwoWhenMalformedAndZeroForHelp) {
  EXPECT_EXIT(ParseOrExit({"-date"}), ::testing::ExitedWithCode(2),
              ::testing::Matcher<const std::string&>("flag needs an argument: -date\n" +
                                                     std::string(kHelp)));
  EXPECT_EXIT(ParseOrExit({"-on=maybe"}), ::testing::ExitedWithCode(2),
              ::testing::Matcher<const std::string&>(
                  "invalid boolean value \"maybe\" for -on: parse error\n" + std::string(kHelp)));
  EXPECT_EXIT(ParseOrExit({"--help=no"}), ::testing::ExitedWithCode(0),
              ::testing::Matcher<const std::string&>(std::string(kHelp)));
  EXPECT_EXIT(ParseOrExit({"-off", "--", "-x"}), ::testing::ExitedWithCode(100),
              ::testing::Matcher<const std::string&>(""));
}

}  // namespace
}  // namespace platform::flag
