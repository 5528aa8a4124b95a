/*
 * Re-wraps one text at the tail of a shared buffer and reports the room it needs. One pass over
 * the line feeds finds the wrap limit; a second wraps the appended copy and turns the spaces it
 * breaks at into line feeds, so the buffer grows by exactly the text's length.
 */
#include "platform/table/measure.h"

#include <algorithm>
#include <vector>

#include "platform/table/display_width.h"
#include "platform/table/word_wrap.h"

namespace platform::table {

Measurement MeasureWrapped(std::string_view text, bool east_asian, std::string& lines) {
  std::size_t widest = 0;
  for (std::size_t start = 0;;) {
    const std::size_t feed = text.find('\n', start);
    // On the last line feed is npos, and substr cuts the oversized count at the end.
    widest = std::max(widest, DisplayWidth(text.substr(start, feed - start), east_asian));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  const std::size_t limit = std::min(widest, kWrapWidth);

  // The paragraph is wrapped where it lies; the spaces between its lines then
  // become line feeds.
  const std::size_t base = lines.size();
  lines.append(text);
  std::replace(lines.begin() + static_cast<std::ptrdiff_t>(base), lines.end(), '\n', ' ');
  // Taken after the append, which may move the buffer; lines must not grow while these views are
  // in use.
  const std::string_view paragraph = std::string_view(lines).substr(base);
  const std::vector<std::string_view> wrapped = WrapWords(paragraph, limit, east_asian);
  Measurement m{limit, wrapped.size()};
  for (std::string_view line : wrapped) m.width = std::max(m.width, DisplayWidth(line, east_asian));
  for (std::size_t k = 0; k + 1 < wrapped.size(); ++k) {
    lines[static_cast<std::size_t>(wrapped[k].data() - lines.data()) + wrapped[k].size()] = '\n';
  }
  return m;
}

}  // namespace platform::table
