// A bordered text table, built in memory and written in one piece:
//
//   +--------+----------+-------+
//   | BERLIN | NEW YORK | TOKYO |     headings: formatted, centred
//   +--------+----------+-------+
//   | 00:00  | 18:00    | 08:00 |     cells: numbers right, the rest left
//   +--------+----------+-------+
//
// Each column is as wide as its widest heading or cell, with one space of
// margin on either side. Texts wider than kWrapWidth columns are wrapped onto
// several lines (see measure.h). Lines end in a bare line feed everywhere.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/table/measure.h"

namespace platform::table {

class Table {
 public:
  // An empty table that Render writes to out. Ambiguous-width characters
  // count two columns when east_asian is on.
  Table(std::FILE* out, bool east_asian);

  // One heading per column, in order; call once, before the rows.
  void SetHeadings(std::span<const std::string> headings);

  // One cell per column, in order. A row shorter than the headings is filled
  // with empty cells; a longer one adds columns with empty headings.
  void AppendRow(std::span<const std::string> cells);

  // Writes the whole table with a single write. Write errors are not
  // reported: there is nothing left to do about them.
  void Render() const;

 private:
  void Widen(std::size_t column, std::size_t width);
  std::string Build() const;

  std::FILE* out_;
  bool east_asian_;
  std::vector<MeasuredText> headings_;
  std::vector<MeasuredText> cells_;    // all rows, one after the other
  std::vector<std::size_t> row_ends_;  // where each row ends in cells_
  std::vector<std::size_t> widths_;    // one per column
};

}  // namespace platform::table
