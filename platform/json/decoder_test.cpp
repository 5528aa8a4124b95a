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

TEST(DecodeRecord, PrefersAnExactKeyOverAFoldedOne) {
  struct Case {
    std::string_view json;
    List kinds, Kinds;
  } cases[] = {
      {R"({"kinds": ["a"]})", {"a"}, {}},
      {R"({"Kinds": ["a"]})", {}, {"a"}},
      {R"({"KINDS": ["a"]})", {"a"}, {}},              // folded: the first field that matches
      {"{\"\xE2\x84\xAAinds\": [\"a\"]}", {"a"}, {}},  // a Kelvin sign for the k
      {R"({"\u212Ainds": ["a"]})", {"a"}, {}},
      {R"({"kind\u017F": ["a"]})", {"a"}, {}},  // a long s for the s
  };
  for (const auto& c : cases) {
    List kinds, upper;
    const StringListField fields[] = {{"kinds", &kinds}, {"Kinds", &upper}};
    MemorySource source(c.json);
    ASSERT_EQ(DecodeRecord(source, {"Record", fields}), Decoded::kRecord) << c.json;
    EXPECT_EQ(kinds, c.kinds) << c.json;
    EXPECT_EQ(upper, c.Kinds) << c.json;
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
      {R"(["UTC"])", "json: cannot unmarshal array into Config of type object"},
      {R"("UTC")", "json: cannot unmarshal string into Config of type object"},
      {"12", "json: cannot unmarshal number into Config of type object"},
      {"true", "json: cannot unmarshal bool into Config of type object"},
      {R"({"timezones": "UTC"})",
       "json: cannot unmarshal string into Config.timezones of type list of strings"},
      {R"({"timezones": {"a": 1}})",
       "json: cannot unmarshal object into Config.timezones of type list of strings"},
      {R"({"timezones": ["UTC", 5, true]})",
       "json: cannot unmarshal number into Config.timezones element of type string"},
      {R"({"timezones": [["UTC"]]})",
       "json: cannot unmarshal array into Config.timezones element of type string"},
      // The first failure is reported, after the whole value has been read...
      {R"({"timezones": [false], "TimeZones": 1})",
       "json: cannot unmarshal bool into Config.timezones element of type string"},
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
  EXPECT_TRUE(EqualFold("\xCF\x83", "\xCF\x82"));          // sigma, final sigma
  EXPECT_TRUE(EqualFold("\xC3\x9F", "\xE1\xBA\x9E"));      // sharp s, capital sharp s
  EXPECT_TRUE(EqualFold("\xE1\x8E\xA0", "\xEA\xAD\xB0"));  // Cherokee A, small a
  EXPECT_FALSE(EqualFold("timezones", "timezone"));
  EXPECT_FALSE(EqualFold("timezones", "timezones "));
  EXPECT_FALSE(EqualFold("ss", "\xC3\x9F"));  // full folding only
  // Dotted capital I and dotless small i fold only under Turkic rules.
  EXPECT_FALSE(EqualFold("i", "\xC4\xB0"));
  EXPECT_FALSE(EqualFold("i", "\xC4\xB1"));
  EXPECT_FALSE(EqualFold("I", "\xC4\xB1"));
  EXPECT_FALSE(EqualFold("\xC4\xB0", "\xC4\xB1"));
}

}  // namespace
}  // namespace platform::json
