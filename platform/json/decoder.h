// Decodes one JSON value into a record whose fields are lists of texts:
//
//   {"timezones": ["UTC", null, "Asia/Tokyo"], "other": {"ignored": 1}}
//     -> timezones = {"UTC", "", "Asia/Tokyo"}
//
// Keys match a field exactly, or else under simple case folding ("TimeZones",
// and even a Kelvin sign for "k"). Every matching member is decoded in turn,
// so the last one wins; a null member empties the list. A value of the wrong
// kind is a type failure, reported once the whole value has been read, so a
// later syntax error takes precedence; the first type failure is reported:
//
//   {"timezones": "UTC"}  -> json: cannot unmarshal string into Config.timezones
//                            of type list of strings
//   {"timezones": [1]}    -> json: cannot unmarshal number into Config.timezones
//                            element of type string
//   ["UTC"]               -> json: cannot unmarshal array into Config of type object
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/source.h"

namespace platform::json {

struct StringListField {
  std::string_view key;
  std::vector<std::string>* list;
};

struct Record {
  std::string_view name;  // for messages: "into NAME of type object", "into NAME.key of type ..."
  std::span<const StringListField> fields;
};

enum class Decoded {
  kRecord,  // an object, decoded into the fields
  kNull,    // the value was null; the fields are untouched
};

// Reads exactly one value from source, and nothing after it.
std::expected<Decoded, std::string> DecodeRecord(Source& source, const Record& record);

// Whether two keys are equal under Unicode simple case folding (CaseFolding.txt
// statuses C and S): "kelvin" matches "\u212Aelvin", "s" matches "\u017F".
bool EqualFold(std::string_view a, std::string_view b);

}  // namespace platform::json
