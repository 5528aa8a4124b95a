#include "platform/table/table.h"

#include <algorithm>
#include <string_view>

#include "platform/table/fill.h"
#include "platform/table/heading.h"

namespace platform::table {

namespace {

// The next line of rest, which loses it; empty once rest is used up.
std::string_view TakeLine(std::string_view& rest) {
  const std::size_t feed = rest.find('\n');
  const std::string_view line = rest.substr(0, feed);
  rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
  return line;
}

}  // namespace

Table::Table(std::FILE* out, bool east_asian) : out_(out), east_asian_(east_asian) {}

void Table::Widen(std::size_t column, std::size_t width) {
  if (column >= widths_.size()) widths_.resize(column + 1, 0);
  widths_[column] = std::max(widths_[column], width);
}

void Table::SetHeadings(std::span<const std::string> headings) {
  headings_.clear();
  headings_.reserve(headings.size());
  for (const std::string& heading : headings) {
    headings_.push_back(Measure(heading, east_asian_));
    Widen(headings_.size() - 1, headings_.back().width);
  }
}

void Table::AppendRow(std::span<const std::string> cells) {
  for (std::size_t column = 0; column < cells.size(); ++column) {
    cells_.push_back(Measure(cells[column], east_asian_));
    Widen(column, cells_.back().width);
  }
  row_ends_.push_back(cells_.size());
}

void Table::Render() const {
  const std::string table = Build();
  std::fwrite(table.data(), 1, table.size(), out_);
}

std::string Table::Build() const {
  const std::size_t columns = widths_.size();
  std::size_t line_width = 2;  // the first "|" and the line feed
  for (std::size_t width : widths_) line_width += width + 3;
  std::size_t heading_lines = 1;
  for (const MeasuredText& heading : headings_) {
    heading_lines = std::max(heading_lines, LineCount(heading.lines));
  }

  std::string out;
  out.reserve(line_width * (heading_lines + row_ends_.size() + 3));
  std::string border = "+";
  for (std::size_t width : widths_) {
    border.append(width + 2, '-');
    border.push_back('+');
  }
  border.push_back('\n');

  // rest[c] is what column c has still to print of its heading, then of its
  // cell in the current row.
  std::vector<std::string_view> rest(columns);
  for (std::size_t c = 0; c < headings_.size(); ++c) rest[c] = headings_[c].lines;

  out += border;
  std::string formatted;
  for (std::size_t k = 0; k < heading_lines; ++k) {
    out.push_back('|');
    for (std::size_t c = 0; c < columns; ++c) {
      FormatHeading(TakeLine(rest[c]), formatted);
      out.push_back(' ');
      AppendFilled(out, formatted, widths_[c], Align::kCentre, east_asian_);
      out += " |";
    }
    out.push_back('\n');
  }
  out += border;

  std::vector<Align> aligns(columns);
  std::size_t row_begin = 0;
  for (std::size_t row_end : row_ends_) {
    std::size_t lines = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      if (row_begin + c < row_end) {
        const MeasuredText& cell = cells_[row_begin + c];
        rest[c] = cell.lines;
        aligns[c] = IsDecimalNumber(cell.lines) ? Align::kRight : Align::kLeft;
        lines = std::max(lines, LineCount(cell.lines));
      } else {
        rest[c] = {};
        aligns[c] = Align::kLeft;
      }
    }
    for (std::size_t k = 0; k < lines; ++k) {
      out.push_back('|');
      for (std::size_t c = 0; c < columns; ++c) {
        out.push_back(' ');
        AppendFilled(out, TakeLine(rest[c]), widths_[c], aligns[c], east_asian_);
        out += " |";
      }
      out.push_back('\n');
    }
    row_begin = row_end;
  }
  out += border;
  return out;
}

}  // namespace platform::table
