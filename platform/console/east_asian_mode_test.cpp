/*
 * Tests the width decision at two levels: the whole choice through EastAsianMode, and the locale
 * and code page checks on their own. Most of the whole-choice cases run on a fake environment, so
 * the machine's own settings cannot sway them. The last test goes through the real process
 * environment instead.
 */
#include "platform/console/east_asian_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/env/testing/fake_environment.h"
#include "platform/env/testing/process_variable.h"

namespace platform::console {
namespace {

constexpr char kForce[] = "TOOL_EAST_ASIAN_WIDTH";

// The locale cases are left out on Windows, where an unforced answer comes from the console's code
// page and the locale variables are not read.
TEST(EastAsianMode, ForcingVariableThenLocaleDecide) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    bool on;
  } cases[] = {
      {"nothing set", {}, false},
      {"forced on", {{kForce, "1"}}, true},
      {"forced off over a Japanese locale", {{kForce, "0"}, {"LANG", "ja_JP.UTF-8"}}, false},
      {"any value but 1 is off", {{kForce, "yes"}, {"LANG", "ja_JP.UTF-8"}}, false},
      {"forced on over an English locale", {{kForce, "1"}, {"LANG", "en_US.UTF-8"}}, true},
#ifndef _WIN32
      {"empty forcing variable leaves it to the locale",
       {{kForce, ""}, {"LANG", "ja_JP.UTF-8"}},
       true},
      {"Japanese LANG", {{"LANG", "ja_JP.UTF-8"}}, true},
      {"Chinese LC_CTYPE", {{"LC_CTYPE", "zh_CN.utf8"}}, true},
      {"Korean LC_ALL", {{"LC_ALL", "ko_KR.UTF-8"}}, true},
      {"LC_ALL wins over LANG", {{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, false},
      {"LC_CTYPE wins over LANG", {{"LC_CTYPE", "en_GB.UTF-8"}, {"LANG", "zh_TW.UTF-8"}}, false},
      {"LC_ALL wins over LC_CTYPE", {{"LC_ALL", "zh_HK.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}, true},
      {"empty LC_ALL is skipped", {{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}}, true},
      {"English", {{"LANG", "en_US.UTF-8"}}, false},
#endif
  };
  for (const auto& c : cases) {
    // A new environment for each case keeps one case's variables from leaking into the next.
    env::testing::FakeEnvironment environment;
    for (const auto& [name, value] : c.env) environment.Set(name, value);
    EXPECT_EQ(EastAsianMode(kForce, environment), c.on) << c.name;
  }
}

// The refused names each miss by one part: "ja_JP" has no codeset, "ja_JP.UTF-16" agrees only as
// far as "utf", and "jav_ID.UTF-8" merely starts like "ja".
TEST(IsEastAsianLocale, NeedsChineseJapaneseOrKoreanInUtf8) {
  struct Case {
    const char* locale;
    bool on;
  } cases[] = {
      {"ja_JP.UTF-8", true},
      {"zh_CN.utf8", true},
      {"ko_KR.UTF8", true},
      {"zh_TW.utf-8@x", true},
      {"ja.UTF-8", true},
      {"ja_JP", false},  // no codeset: EUC-JP
      {"ja_JP.eucJP", false},
      {"zh_CN.GB18030", false},
      {"ko_KR.euckr", false},
      {"ja_JP.UTF-16", false},
      {"jav_ID.UTF-8", false},
      {"en_US.UTF-8", false},
      {"C.UTF-8", false},
      {"C", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEastAsianLocale(c.locale), c.on) << c.locale;
}

// The 0 among the refused values is what EastAsianMode passes on when there is no console, so that
// case must stay off.
TEST(IsEastAsianCodePage, KnowsTheDoubleByteCodePages) {
  for (unsigned cp : {932u, 936u, 949u, 950u, 51932u}) EXPECT_TRUE(IsEastAsianCodePage(cp)) << cp;
  for (unsigned cp : {0u, 437u, 850u, 1252u, 65001u, 20932u})
    EXPECT_FALSE(IsEastAsianCodePage(cp)) << cp;
}

TEST(EastAsianMode, ReadsThisProcesssEnvironment) {
  // Puts the variable's earlier value back when the test ends, even if an expectation fails.
  env::testing::ProcessVariable force(kForce);
  force.Set("1");
  // Leaving out the second argument selects env::Process(), the default that the other tests
  // bypass.
  EXPECT_TRUE(EastAsianMode(kForce));
  force.Set("0");
  // A changed answer within one process shows that the variable is read again on each call.
  EXPECT_FALSE(EastAsianMode(kForce));
}

}  // namespace
}  // namespace platform::console
