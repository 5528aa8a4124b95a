#include "platform/table/measure.h"

#include <algorithm>
#include <vector>

#include "platform/table/display_width.h"
#include "platform/table/word_wrap.h"

namespace platform::table {

MeasuredText Measure(std::string_view text, bool east_asian) {
  // Every text the program itself makes takes this path.
  if (text.size() <= kWrapWidth && IsPrintableAscii(text)) return {std::string(text), text.size()};

  std::size_t widest = 0;
  for (std::size_t start = 0;;) {
    const std::size_t feed = text.find('\n', start);
    widest = std::max(widest, DisplayWidth(text.substr(start, feed - start), east_asian));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  const std::size_t limit = std::min(widest, kWrapWidth);

  MeasuredText measured{std::string(text), limit};
  std::replace(measured.lines.begin(), measured.lines.end(), '\n', ' ');
  const std::vector<std::string_view> lines = WrapWords(measured.lines, limit, east_asian);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    measured.width = std::max(measured.width, DisplayWidth(lines[k], east_asian));
    if (k + 1 < lines.size()) {
      // Lines are separated by exactly one space, which becomes the line feed.
      measured.lines[static_cast<std::size_t>(lines[k].data() - measured.lines.data()) +
                     lines[k].size()] = '\n';
    }
  }
  return measured;
}

std::size_t LineCount(std::string_view lines) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1;
}

}  // namespace platform::table
