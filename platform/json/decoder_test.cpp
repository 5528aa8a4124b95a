#include "platform/json/decoder.h"

#include <gtest/gtest.h>

namespace platform::json {
namespace {

using List = std::vector<std::string>;

// Decodes into a record with the one field "timezones", which starts as
// {"preset"} so that a test can tell a field left alone from an emptied one.
struct Outcome {
  std::string error;  // empty on success
  List timezones;
  bool null = false;
};

Outcome Decode(std::string_view json) {
  Outcome o;
  o.timezones = {"preset"};
  const StringListField fields[] = {{"timezones", &o.timezones}};
  MemorySource source(json);
  const auto result = DecodeRecord(source, {"Config", fields});
  if (!result) o.error = result.error();
  o.null = result == Decoded::kNull;
  return o;
}

TEST(DecodeRecord, FillsTheListFromMatchingMembers) {
  struct Case {
    std::string_view json;
    List timezones;
  } cases[] = {
      {"{}", {"preset"}},
      {R"({"other": [1, {"x": null}], "filepath": "/etc"})", {"preset"}},
      {R"({"timezones": []})", {}},
      {R"({"timezones": null})", {}},
      {R"({"timezones": ["UTC", null, " Asia/Tokyo ", "UTC"]})",
       {"UTC", "", " Asia/Tokyo ", "UTC"}},
      {R"({"timezones": ["a"], "timezones": ["b", "c"]})", {"b", "c"}},
      {R"({"TimeZones": ["a"]})", {"a"}},
      {R"({"TIMEZONES": ["a"], "timezones": null})", {}},
      {"{\"timezone\xC5\xBF\": [\"a\"]}", {"a"}},  // long s for the s
      {R"({"time\u007Aones": ["a"]})", {"a"}},     // escapes in keys
      {R"({"timezone": ["a"]})", {"preset"}},
      {R"({"timezones": ["\u00c9t\u00e9"]})", {"\xC3\x89t\xC3\xA9"}},
      {R"({"timezones": ["UTC"]} {"timezones": 5} ]]])", {"UTC"}},
  };
  for (const auto& c : cases) {
    const Outcome o = Decode(c.json);
    EXPECT_EQ(o.error, "") << c.json;
    EXPECT_EQ(o.timezones, c.timezones) << c.json;
  }
}

TEST(DecodeRecord, TopLevelNullLeavesTheRecordAlone) {
  const Outcome o = Decode(" null ");
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(o.null);
  EXPECT_EQ(o.timezones, List{"preset"});
}

TEST(DecodeRecord, TypeFailuresNameKindPlaceAndExpectedType) {
  struct Case {
    std::string_view json, error;
  } cases[] = {
      {R"(["UTC"])", "json: cannot unmarshal array into value of type Config"},
      {R"("UTC")", "json: cannot unmarshal string into value of type Config"},
      {"12", "json: cannot unmarshal number into value of type Config"},
      {"true", "json: cannot unmarshal bool into value of type Config"},
      {R"({"timezones": "UTC"})",
       "json: cannot unmarshal string into field Config.timezones of type list of strings"},
      {R"({"timezones": {"a": 1}})",
       "json: cannot unmarshal object into field Config.timezones of type list of strings"},
      {R"({"timezones": ["UTC", 5, true]})",
       "json: cannot unmarshal number into field Config.timezones of type string"},
      {R"({"timezones": [["UTC"]]})",
       "json: cannot unmarshal array into field Config.timezones of type string"},
      // The first failure is reported, after the whole value has been read...
      {R"({"timezones": [false], "TimeZones": 1})",
       "json: cannot unmarshal bool into field Config.timezones of type string"},
      // ...unless the rest of it is malformed.
      {R"({"timezones": [5], "x": tru})", "invalid character '}' in literal true (expecting 'e')"},
      {R"({"timezones": 5)", "unexpected EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.json).error, c.error) << c.json;
}

TEST(EqualFold, UsesSimpleCaseFolding) {
  EXPECT_TRUE(EqualFold("timezones", "TimeZones"));
  EXPECT_TRUE(EqualFold("kind", "\xE2\x84\xAAIND"));  // Kelvin sign
  EXPECT_TRUE(EqualFold("s", "\xC5\xBF"));            // long s
  EXPECT_TRUE(EqualFold("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
  EXPECT_FALSE(EqualFold("timezones", "timezone"));
  EXPECT_FALSE(EqualFold("timezones", "timezones "));
  EXPECT_FALSE(EqualFold("ss", "\xC3\x9F"));  // full folding only
}

}  // namespace
}  // namespace platform::json
