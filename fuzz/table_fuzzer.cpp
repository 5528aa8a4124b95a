// The table writer over headings and cells of any bytes, in both East-Asian
// width modes. The input is records cut at NUL bytes, each cut into fields at
// 0x1F bytes: the first record holds the headings, the others are rows. A
// first byte 'A' maps every other byte but the line feed onto printable
// ASCII, where each byte is one column, so that the widths can be checked.
//
// Whatever the texts: every line ends in a line feed; the first, the last and
// the one under the headings are the same border, with one "+" more than
// there are columns; every other line is framed by "|". With ASCII texts every
// line is as long as the border.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

std::vector<std::string> Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = s.find(separator);
    parts.emplace_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::string Render(const std::vector<std::vector<std::string>>& records, bool east_asian) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  Check(out != nullptr, "memstream");
  {
    platform::table::Table table(out, east_asian);
    table.SetHeadings(records[0]);
    for (std::size_t r = 1; r < records.size(); ++r) table.AppendRow(records[r]);
    table.Render();
  }
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  return text;
}

void CheckTable(std::string_view table, std::size_t columns, std::size_t rows, bool ascii) {
  Check(!table.empty() && table.back() == '\n', "the table ends in a line feed");
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t feed = table.find('\n', start);
    lines.push_back(table.substr(start, feed - start));
    start = feed + 1;
  }
  const std::string_view border = lines.front();
  Check(border.size() >= 1 && border.front() == '+' && border.back() == '+' &&
            border.find_first_not_of("+-") == std::string_view::npos,
        "the first line is a border");
  Check(static_cast<std::size_t>(std::ranges::count(border, '+')) == columns + 1,
        "one column per heading or cell");
  Check(lines.back() == border, "the last line is the border");
  std::size_t borders = 0;
  for (const std::string_view line : lines) {
    if (line == border) {
      ++borders;
      continue;
    }
    Check(line.size() >= 1 && line.front() == '|' && line.back() == '|', "lines framed by |");
    if (ascii) Check(line.size() == border.size(), "ASCII lines as long as the border");
  }
  Check(borders == 3, "three borders");
  Check(lines.size() >= 4 + rows, "at least a heading line and a line per row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  const bool ascii = !input.empty() && input[0] == 'A';
  if (ascii) {
    input.erase(0, 1);
    for (char& c : input) {
      if (c != '\n' && c != '\0' && c != '\x1f')
        c = static_cast<char>(' ' + static_cast<unsigned char>(c) % 95);
    }
  }
  std::vector<std::vector<std::string>> records;
  for (const std::string& record : Split(input, '\0')) records.push_back(Split(record, '\x1f'));

  std::size_t columns = 0;
  for (const auto& record : records) columns = std::max(columns, record.size());
  for (const bool east_asian : {false, true}) {
    CheckTable(Render(records, east_asian), columns, records.size() - 1, ascii);
  }
  return 0;
}
