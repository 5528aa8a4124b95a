// What the table's test programs share: a table rendered into memory.
#pragma once

#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/testing/memory_stream.h"

namespace platform::table::testing {

// The table as Render writes it, caught in a memory stream.
inline std::string Render(const std::vector<std::string>& headings,
                          const std::vector<std::vector<std::string>>& rows,
                          bool east_asian = false) {
  platform::testing::MemoryStream out;
  Table table(out.file(), east_asian);
  table.SetHeadings(headings);
  for (const auto& row : rows) table.AppendRow(row);
  table.Render();
  return out.Text();
}

}  // namespace platform::table::testing
