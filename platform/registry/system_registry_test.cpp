// The real registry: values written with the Win32 calls under a key of the
// test's own, then read back through System() and ReadText.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/text_value.h"

namespace platform::registry {
namespace {

// Tests run in parallel processes: each has a key of its own.
const std::wstring kSubkey = L"SOFTWARE\\HoxRegistryTest" + std::to_wstring(GetCurrentProcessId());

class SystemRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    // A process id can come round again, so a key left by a run that ended before TearDown is
    // removed first. The result goes unchecked because the key is normally absent.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSubkey.c_str());
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSubkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle goes first: Windows keeps a deleted key until its last handle is closed.
    RegCloseKey(key_);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSubkey.c_str());
  }

  // size is in bytes and has to include a text's terminating NUL if one is to be stored. A failed
  // ASSERT_EQ leaves only this function, so the test body goes on.
  void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }

  // Opens the key afresh through System() instead of using key_, so the path from OpenKey to
  // CloseKey is run as well. An opened key is closed whether ReadText succeeded or not.
  static std::expected<std::string, std::string> Read(const wchar_t* name) {
    Registry& reg = *System();
    auto key = reg.OpenKey(kSubkey.c_str());
    if (!key) return std::unexpected("open failed");
    auto text = ReadText(reg, *key, name);
    reg.CloseKey(*key);
    return text;
  }

  HKEY key_ = nullptr;
};

TEST_F(SystemRegistry, ReadsTextValuesOfEveryLength) {
  const std::wstring long_text(200, L'x');  // 400 bytes: past the first buffer
  Put(L"sz", REG_SZ, L"W. Europe Standard Time", sizeof L"W. Europe Standard Time");
  Put(L"long", REG_SZ, long_text.c_str(), static_cast<DWORD>((long_text.size() + 1) * 2));
  Put(L"expand", REG_EXPAND_SZ, L"%SystemRoot%", sizeof L"%SystemRoot%");
  Put(L"empty", REG_SZ, nullptr, 0);
  Put(L"utf16", REG_SZ, L"Z\u00FCrich", sizeof L"Z\u00FCrich");

  EXPECT_EQ(Read(L"sz"), "W. Europe Standard Time");
  EXPECT_EQ(Read(L"long"), std::string(200, 'x'));
  EXPECT_EQ(Read(L"expand"), "%SystemRoot%");
  EXPECT_EQ(Read(L"empty"), "");
  EXPECT_EQ(Read(L"utf16"), "Z\xC3\xBCrich");
}

TEST_F(SystemRegistry, RefusesOtherTypesAndMissingValues) {
  const DWORD number = 7;
  Put(L"dword", REG_DWORD, &number, sizeof number);
  // The literal adds a NUL of its own, which closes the list: a, NUL, b, NUL, NUL, 10 bytes.
  Put(L"multi", REG_MULTI_SZ, L"a\0b\0", sizeof L"a\0b\0");
  EXPECT_FALSE(Read(L"dword").has_value());
  EXPECT_FALSE(Read(L"multi").has_value());
  EXPECT_FALSE(Read(L"absent").has_value());
  EXPECT_FALSE(System()->OpenKey((kSubkey + L"\\absent").c_str()).has_value());
}

TEST(SystemTimeZone, KeyNameIsReadable) {
  Registry& reg = *System();
  auto key = reg.OpenKey(L"SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation");
  ASSERT_TRUE(key.has_value());
  auto name = ReadText(reg, *key, L"TimeZoneKeyName");
  // Closed before the next assertion, since a failing ASSERT_TRUE returns from the test at once.
  reg.CloseKey(*key);
  ASSERT_TRUE(name.has_value()) << name.error();
  EXPECT_FALSE(name->empty());
}

}  // namespace
}  // namespace platform::registry
