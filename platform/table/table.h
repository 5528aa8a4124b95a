// A bordered text table, built in memory and written in one piece:
//
//   +--------+----------+-------+
//   | BERLIN | NEW YORK | TOKYO |     headings: formatted, centred
//   +--------+----------+-------+
//   | 00:00  | 18:00    | 08:00 |     cells: numbers right, the rest left
//   +--------+----------+-------+
//
// Each column is as wide as its widest heading (as printed: upper case can
// be wider) or cell, with one space of margin on either side. Texts wider
// than kWrapWidth columns, or holding line feeds, are wrapped onto several
// lines (see measure.h). Every line ends in a bare line feed, on Windows too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/fill.h"
#include "platform/table/measure.h"

namespace platform::table {

class Table {
 public:
  // An empty table that Render writes to out. Ambiguous-width characters
  // count two columns when east_asian is on.
  Table(std::FILE* out, bool east_asian);

  // One heading per column, in order; call once, before the rows.
  void SetHeadings(std::span<const std::string> headings);

  // Room for rows more rows whose texts take text_bytes bytes in all: a
  // hint that spares the growing of the table's buffers, nothing more.
  void Reserve(std::size_t rows, std::size_t text_bytes);

  // One cell per column, in order. A row shorter than the headings is filled
  // with empty cells; a longer one adds columns with empty headings.
  void AppendRow(std::span<const std::string> cells);

  // Writes the whole table with a single write; false when out did not
  // take every byte.
  bool Render() const;

 private:
  // A measured heading or cell: its lines are texts_[begin, begin + size).
  struct Text {
    std::size_t begin;
    std::size_t size;
    Measurement measured;
    Align align = Align::kLeft;  // of a cell: numbers right, the rest left
  };

  // Measures text into texts_; the column widths stay as they were.
  Text Add(std::string_view text);
  // Widens column c to texts[c], for each c; allocates only for new columns.
  void Widen(std::span<const Text> texts);
  std::string_view View(const Text& text) const;
  std::span<const Text> Row(std::size_t r) const;
  static std::size_t LineCount(std::span<const Text> texts);  // the most lines of any

  // The headings as printed, and the widths of the columns they make.
  struct Layout {
    std::size_t heading_lines = 0;
    // formatted[k * columns + c] is line k of heading c, and its width is
    // widths[columns + k * columns + c]; widths[c] is column c's.
    std::vector<std::string> formatted;
    std::vector<std::size_t> widths;
    std::size_t text_bytes = 0;  // of every text, the headings as printed
  };
  Layout Lay() const;
  // Writes row's lines from out, into a buffer with room for them; returns
  // where they end. rest is room for the cells of a row of several lines,
  // one per column. Throws nothing, as resize_and_overwrite's operation must.
  char* WriteRow(char* out, std::span<const Text> row, const std::size_t* widths,
                 std::span<std::string_view> rest) const noexcept;
  std::string Build() const;

  std::FILE* out_;
  bool east_asian_;
  std::string texts_;  // every heading and cell, one after the other
  std::vector<Text> headings_;
  std::vector<Text> cells_;            // all rows, one after the other
  std::vector<std::size_t> row_ends_;  // where each row ends in cells_
  std::vector<std::size_t> widths_;    // one per column
};

}  // namespace platform::table
