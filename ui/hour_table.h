// The hour table as the program prints it: one column per zone, headed by
// its city, and one line per hour row.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "ui/ui.h"

namespace hox::ui {

// Writes the whole table to out in one piece; false when out did not take
// every byte. Ambiguous-width characters in the headings count two columns
// when east_asian is on.
bool PrintHourTable(std::FILE* out, bool east_asian, std::span<const std::string> cities,
                    const HourRows& rows);

}  // namespace hox::ui
