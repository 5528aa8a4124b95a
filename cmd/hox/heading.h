// The column heading of a zone name: its final element, where "/" and "\"
// both separate elements and a leading drive designator is ignored.
//
//   America/Argentina/Buenos_Aires -> Buenos_Aires
//   Etc\UTC -> UTC,   C:UTC -> UTC,   UTC -> UTC,   Etc/ -> ""
#pragma once

#include <string_view>

namespace hox::cmd {

std::string_view Heading(std::string_view zone);

}  // namespace hox::cmd
