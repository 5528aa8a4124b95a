/*
 * Checks that HOME decides the result only when its value starts with a slash, and that otherwise
 * the directory is the one getpwuid reports for the real user id.
 */
#include "platform/user/home.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/env/testing/fake_environment.h"

namespace platform::user {
namespace {

using env::testing::FakeEnvironment;

TEST(HomeDir, HomeComesFirstWhenItIsAnAbsolutePath) {
  EXPECT_EQ(HomeDir(FakeEnvironment{{"HOME", "/srv/someone"}}), "/srv/someone");
  EXPECT_EQ(HomeDir(FakeEnvironment{{"HOME", "/"}}), "/");

  // Anything else leaves it to the account records.
  const passwd* account = getpwuid(getuid());
  if (account == nullptr) GTEST_SKIP() << "this user has no account entry";
  // The last value holds a slash, but the blank before it keeps it from being absolute.
  for (const char* value : {"", "relative/home", "~", " /leading-blank"}) {
    EXPECT_EQ(HomeDir(FakeEnvironment{{"HOME", value}}), account->pw_dir) << value;
  }
  EXPECT_EQ(HomeDir(FakeEnvironment{}), account->pw_dir);
}

}  // namespace
}  // namespace platform::user
