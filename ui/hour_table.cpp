/*
 * Feeds headings and rows to the table printer and passes on the result of Render.
 */
#include "ui/hour_table.h"

#include "platform/table/table.h"

namespace hox::ui {

bool PrintHourTable(std::FILE* out, bool east_asian, std::span<const std::string> cities,
                    const HourRows& rows) {
  platform::table::Table table(out, east_asian);
  table.SetHeadings(cities);
  // The cells are measured in a pass of their own because Reserve comes before the first row.
  std::size_t text_bytes = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const std::string& cell : rows[r]) text_bytes += cell.size();
  }
  table.Reserve(rows.size(), text_bytes);
  for (std::size_t r = 0; r < rows.size(); ++r) table.AppendRow(rows[r]);
  return table.Render();
}

}  // namespace hox::ui
