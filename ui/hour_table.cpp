#include "ui/hour_table.h"

#include "platform/table/table.h"

namespace hox::ui {

bool PrintHourTable(std::FILE* out, bool east_asian, std::span<const std::string> cities,
                    const HourRows& rows) {
  platform::table::Table table(out, east_asian);
  table.SetHeadings(cities);
  for (std::size_t r = 0; r < rows.size(); ++r) table.AppendRow(rows[r]);
  return table.Render();
}

}  // namespace hox::ui
