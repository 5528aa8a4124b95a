#include "platform/table/word_wrap.h"

#include <algorithm>
#include <limits>

#include "platform/table/display_width.h"

namespace platform::table {

namespace {

constexpr std::uint64_t kMaxCost = std::numeric_limits<std::uint64_t>::max();

// Costs saturate: absurdly long texts must still wrap, not overflow.
std::uint64_t Square(std::uint64_t d) { return d > 0xFFFFFFFFu ? kMaxCost : d * d; }

std::uint64_t Add(std::uint64_t a, std::uint64_t b) { return a > kMaxCost - b ? kMaxCost : a + b; }

}  // namespace

std::vector<std::string_view> WrapWords(std::string_view paragraph, std::size_t limit,
                                        bool east_asian) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const std::size_t space = paragraph.find(' ', start);
    words.push_back(paragraph.substr(start, space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  const std::size_t n = words.size();

  // offset[i] is the width of words 0..i-1 set with single spaces, plus one.
  std::vector<std::size_t> offset(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t width = DisplayWidth(words[i], east_asian, Escapes::kCount);
    limit = std::max(limit, width);
    offset[i + 1] = offset[i] + width + 1;
  }
  const auto len = [&](std::size_t i, std::size_t j) { return offset[j + 1] - offset[i] - 1; };

  std::vector<std::uint64_t> cost(n + 1, 0);
  std::vector<std::size_t> next(n, n);
  for (std::size_t i = n; i-- > 0;) {
    if (len(i, n - 1) <= limit) continue;  // the rest fits on the last line, which is free
    std::uint64_t best = kMaxCost;
    for (std::size_t j = i + 1; j < n; ++j) {
      const std::size_t width = len(i, j - 1);
      std::uint64_t line = Square(limit - std::min(width, limit));
      if (width > limit) {
        line = Add(Square(width - limit), kOverflowPenalty);
        // Later breaks only make this line longer, so none of them can win.
        if (line >= best) break;
      }
      const std::uint64_t total = Add(line, cost[j]);
      if (total < best) {
        best = total;
        next[i] = j;
      }
    }
    cost[i] = best;
  }

  std::vector<std::string_view> lines;
  for (std::size_t i = 0; i < n; i = next[i]) {
    const std::string_view last = words[next[i] - 1];
    lines.push_back(
        paragraph.substr(static_cast<std::size_t>(words[i].data() - paragraph.data()),
                         static_cast<std::size_t>(last.data() + last.size() - words[i].data())));
  }
  return lines;
}

}  // namespace platform::table
