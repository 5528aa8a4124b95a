// The zone names hox supports: the 597 names it was first made with, each of
// which the built-in database holds (newer names load too but are not
// listed), in ascending byte order ("CST6CDT" before "Canada/Atlantic"). They are
// packed into one text of lines, which list mode prints as it stands:
//
//   for (std::string_view name : tzlist::Timezones) ...   // "Africa/Abidjan" ...
//   tzlist::Timezones.Text()   // "Africa/Abidjan\nAfrica/Accra\n...Zulu\n"
#pragma once

#include "platform/text/packed_strings.h"

namespace hox::tzlist {

extern const platform::text::StringList Timezones;

}  // namespace hox::tzlist
