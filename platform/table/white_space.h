// The Unicode White_Space property (PropList.txt), which decides what the
// table trims from headings and from cells that may be numbers.
//
//   TrimWhiteSpace("\u3000 Tokyo\t") -> "Tokyo"
#pragma once

#include <string_view>

namespace platform::table {

bool IsWhiteSpace(char32_t r);

// s without its leading and trailing White_Space characters; a view into s.
std::string_view TrimWhiteSpace(std::string_view s);

}  // namespace platform::table
