// Word wrap with the least raggedness: of all ways to break a paragraph at
// its spaces, the one whose lines fall short of the limit the least, counted
// as the sum of the squared shortfalls of every line but the last. A line
// longer than the limit costs the square of its excess plus kOverflowPenalty.
//
//   greedy to 6:          least ragged to 6:
//     "aaa bb"  (0)         "aaa"    (9)
//     "cc"      (16)        "bb cc"  (1)
//     "ddddd"               "ddddd"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::table {

inline constexpr std::uint64_t kOverflowPenalty = 100000;

// The lines of the paragraph wrapped to limit columns, as views into it.
// Words are split at every single space, so two spaces make an empty word;
// each line joins its words with one space. A word wider than limit raises
// the limit to its width. Widths count escape sequences like other text.
std::vector<std::string_view> WrapWords(std::string_view paragraph, std::size_t limit,
                                        bool east_asian);

}  // namespace platform::table
