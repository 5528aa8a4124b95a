#include "ui/hour_table.h"

#include "platform/table/table.h"

namespace hox::ui {

bool PrintHourTable(std::FILE* out, bool east_asian, std::span<const std::string> cities,
                    std::span<const Row> rows) {
  platform::table::Table table(out, east_asian);
  table.SetHeadings(cities);
  for (const Row& row : rows) table.AppendRow(row);
  return table.Render();
}

}  // namespace hox::ui
