#include "platform/table/table.h"

#include <algorithm>
#include <cstring>

#include "platform/process/stdio.h"
#include "platform/table/display_width.h"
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

// Room past the end of the table that Cursor may overwrite: short runs of
// spaces are written as whole blocks.
constexpr std::size_t kSlack = 16;

// Copies n bytes. Cells are a few bytes long, where a call to memcpy costs
// more than the copy: up to 16 bytes take two overlapping fixed-size moves.
inline void CopyBytes(char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 16) {
    std::memcpy(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// Room for extra more elements in buffer, which grows as push_back grows
// it: room for just one more row at each row would copy the whole table
// each time.
template <typename Buffer>
void MakeRoom(Buffer& buffer, std::size_t extra) {
  if (buffer.capacity() - buffer.size() < extra) {
    buffer.reserve(std::max(buffer.size() + extra, 2 * buffer.capacity()));
  }
}

// Writes into a buffer already known to be large enough, with kSlack bytes
// to spare.
class Cursor {
 public:
  explicit Cursor(char* p) : p_(p) {}

  void Put(char c) { *p_++ = c; }
  void Put(std::string_view s) {
    CopyBytes(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Spaces(std::size_t n) { Repeat(' ', n); }
  void Dashes(std::size_t n) { Repeat('-', n); }
  // " text |" with text filled to width.
  void Cell(std::string_view text, std::size_t text_width, std::size_t width, Align align) {
    const Padding padding = PaddingFor(text_width, width, align);
    Put(' ');
    Spaces(padding.left);
    Put(text);
    Spaces(padding.right);
    Put(' ');
    Put('|');
  }
  char* p() const { return p_; }

 private:
  void Repeat(char c, std::size_t n) {
    // A run as short as the buffer's slack is a single fixed-size store.
    if (n <= kSlack) {
      std::memset(p_, c, kSlack);
    } else {
      std::memset(p_, c, n);
    }
    p_ += n;
  }

  char* p_;
};

}  // namespace

Table::Table(std::FILE* out, bool east_asian) : out_(out), east_asian_(east_asian) {}

Table::Text Table::Add(std::string_view text) {
  const std::size_t begin = texts_.size();
  const Measurement measured = Measure(text, east_asian_, texts_);
  return {begin, texts_.size() - begin, measured};
}

void Table::Widen(std::span<const Text> texts) {
  if (widths_.size() < texts.size()) widths_.resize(texts.size(), 0);
  for (std::size_t c = 0; c < texts.size(); ++c) {
    widths_[c] = std::max(widths_[c], texts[c].measured.width);
  }
}

std::string_view Table::View(const Text& text) const {
  return std::string_view(texts_.data() + text.begin, text.size);
}

void Table::SetHeadings(std::span<const std::string> headings) {
  headings_.clear();
  headings_.reserve(headings.size());
  for (const std::string& heading : headings) headings_.push_back(Add(heading));
  Widen(headings_);
}

void Table::Reserve(std::size_t rows, std::size_t text_bytes) {
  texts_.reserve(texts_.size() + text_bytes);
  cells_.reserve(cells_.size() + rows * widths_.size());
  row_ends_.reserve(row_ends_.size() + rows);
}

void Table::AppendRow(std::span<const std::string> cells) {
  // Every allocation comes before the table changes, or is undone: a row
  // that fails part-way leaves the table as it was, and the next row takes
  // none of its cells. Past the room made here, the cells, the row's end
  // and new columns allocate nothing.
  MakeRoom(cells_, cells.size());
  MakeRoom(row_ends_, 1);
  if (widths_.capacity() < cells.size()) widths_.reserve(cells.size());
  const std::size_t first = cells_.size();
  const auto align = [](std::string_view text) {
    return IsDecimalNumber(text) ? Align::kRight : Align::kLeft;
  };
  // The usual row, short printable ASCII texts only, is copied in one go:
  // each text prints as it is, as wide as it is long.
  std::size_t bytes = 0;
  bool plain = true;
  for (const std::string& cell : cells) {
    bytes += cell.size();
    plain = plain && cell.size() <= kWrapWidth && IsPrintableAscii(cell);
  }
  if (plain) {
    const std::size_t base = texts_.size();
    // It grows texts_ first, and changes nothing if that fails. The operation
    // must not throw, so it only copies. Its second argument may be the grown
    // capacity (libstdc++ 12), so the size comes from here.
    texts_.resize_and_overwrite(base + bytes, [&](char* buffer, std::size_t) noexcept {
      std::size_t at = base;
      for (const std::string& cell : cells) {
        CopyBytes(buffer + at, cell.data(), cell.size());
        at += cell.size();
      }
      return base + bytes;
    });
    if (widths_.size() < cells.size()) widths_.resize(cells.size(), 0);
    std::size_t at = base;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string& cell = cells[c];
      cells_.push_back({at, cell.size(), {cell.size(), 1}, align(cell)});
      widths_[c] = std::max(widths_[c], cell.size());
      at += cell.size();
    }
  } else {
    // Measuring allocates as it goes: what it added goes again on failure.
    const std::size_t text_end = texts_.size();
    try {
      for (const std::string& cell : cells) {
        Text text = Add(cell);
        text.align = align(View(text));
        cells_.push_back(text);
      }
    } catch (...) {
      texts_.erase(text_end);
      cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(first), cells_.end());
      throw;
    }
    Widen(std::span(cells_).subspan(first));
  }
  row_ends_.push_back(cells_.size());
}

bool Table::Render() const { return process::Write(out_, Build()); }

std::span<const Table::Text> Table::Row(std::size_t r) const {
  const std::size_t begin = r == 0 ? 0 : row_ends_[r - 1];
  return std::span(cells_).subspan(begin, row_ends_[r] - begin);
}

std::size_t Table::LineCount(std::span<const Text> texts) {
  std::size_t lines = 1;
  for (const Text& text : texts) lines = std::max(lines, text.measured.line_count);
  return lines;
}

Table::Layout Table::Lay() const {
  const std::size_t columns = widths_.size();
  Layout layout;
  layout.heading_lines = LineCount(headings_);
  // Formatting can change a heading's length in bytes, and its width: the
  // upper case of a character can be wider than the character ("a" and
  // U+0345, which has no width, upper-cases to "A" and U+0399, which has
  // one). So it comes first, and a column is as wide as what it prints.
  layout.formatted.resize(layout.heading_lines * columns);
  layout.widths.resize((layout.heading_lines + 1) * columns);
  std::size_t* const formatted_widths = layout.widths.data() + columns;
  layout.text_bytes = texts_.size();
  for (std::size_t c = 0; c < columns; ++c) {
    std::size_t column_width = widths_[c];
    if (c < headings_.size()) {
      std::string_view rest = View(headings_[c]);
      for (std::size_t k = 0; k < layout.heading_lines; ++k) {
        std::string& line = layout.formatted[k * columns + c];
        FormatHeading(TakeLine(rest), line);
        layout.text_bytes += line.size();
        const std::size_t width = DisplayWidth(line, east_asian_);
        formatted_widths[k * columns + c] = width;
        column_width = std::max(column_width, width);
      }
    }
    layout.widths[c] = column_width;
  }
  return layout;
}

char* Table::WriteRow(char* out, std::span<const Text> row, const std::size_t* widths,
                      std::span<std::string_view> rest) const noexcept {
  const std::size_t columns = widths_.size();
  Cursor cursor(out);
  const std::size_t lines = LineCount(row);
  if (lines == 1) {
    // The usual row: every text on one line, exactly as wide as measured.
    cursor.Put('|');
    for (std::size_t c = 0; c < columns; ++c) {
      if (c < row.size()) {
        cursor.Cell(View(row[c]), row[c].measured.width, widths[c], row[c].align);
      } else {
        cursor.Cell({}, 0, widths[c], Align::kLeft);
      }
    }
    cursor.Put('\n');
    return cursor.p();
  }
  for (std::size_t c = 0; c < columns; ++c) {
    rest[c] = c < row.size() ? View(row[c]) : std::string_view();
  }
  for (std::size_t k = 0; k < lines; ++k) {
    cursor.Put('|');
    for (std::size_t c = 0; c < columns; ++c) {
      const Align align = c < row.size() ? row[c].align : Align::kLeft;
      if (c < row.size() && row[c].measured.line_count == 1) {
        cursor.Cell(k == 0 ? rest[c] : std::string_view(), k == 0 ? row[c].measured.width : 0,
                    widths[c], align);
      } else {
        const std::string_view text = TakeLine(rest[c]);
        cursor.Cell(text, DisplayWidth(text, east_asian_), widths[c], align);
      }
    }
    cursor.Put('\n');
  }
  return cursor.p();
}

std::string Table::Build() const {
  const std::size_t columns = widths_.size();
  const Layout layout = Lay();
  const std::size_t heading_lines = layout.heading_lines;
  const std::size_t* const widths = layout.widths.data();
  const std::size_t* const formatted_widths = widths + columns;
  std::size_t data_lines = 0;
  for (std::size_t r = 0; r < row_ends_.size(); ++r) data_lines += LineCount(Row(r));

  std::size_t border_size = 2;  // "+" and the line feed
  for (std::size_t c = 0; c < columns; ++c) border_size += widths[c] + 3;

  // A line takes at most a border's length plus the bytes of its texts: no
  // text is padded by more than its column's width.
  const std::size_t capacity =
      border_size * (heading_lines + data_lines + 3) + layout.text_bytes + kSlack;
  // What each cell of a row has still to print, needed only where a row
  // takes several lines; made here, since the operation must not throw.
  std::vector<std::string_view> rest(data_lines > row_ends_.size() ? columns : 0);
  std::string out;
  out.resize_and_overwrite(capacity, [&](char* buffer, std::size_t) noexcept {
    Cursor cursor(buffer);
    cursor.Put('+');
    for (std::size_t c = 0; c < columns; ++c) {
      cursor.Dashes(widths[c] + 2);
      cursor.Put('+');
    }
    cursor.Put('\n');
    // The first border, written once and copied for the other two.
    const std::string_view border(buffer, border_size);
    for (std::size_t k = 0; k < heading_lines; ++k) {
      cursor.Put('|');
      for (std::size_t c = 0; c < columns; ++c) {
        cursor.Cell(layout.formatted[k * columns + c], formatted_widths[k * columns + c], widths[c],
                    Align::kCentre);
      }
      cursor.Put('\n');
    }
    cursor.Put(border);

    char* end = cursor.p();
    for (std::size_t r = 0; r < row_ends_.size(); ++r) end = WriteRow(end, Row(r), widths, rest);
    Cursor tail(end);
    tail.Put(border);
    return static_cast<std::size_t>(tail.p() - buffer);
  });
  return out;
}

}  // namespace platform::table
