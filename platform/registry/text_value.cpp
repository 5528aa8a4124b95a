/*
 * Reads a registry value into a stack buffer, moves to a heap buffer when the value is longer, and
 * turns its UTF-16LE units into UTF-8. The query loop settles size and type before any byte is
 * decoded, so the decoder has no error to report.
 */
#include "platform/registry/text_value.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/text/utf8.h"

namespace platform::registry {

namespace {

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

std::string DecodeUtf16Le(std::span<const std::byte> data) {
  const std::size_t units = data.size() / 2;
  const auto unit = [&](std::size_t i) {
    // The shift binds tighter than the |, so the second byte is the high half: AC 20 gives 0x20AC.
    return static_cast<char32_t>(std::to_integer<unsigned>(data[2 * i]) |
                                 std::to_integer<unsigned>(data[2 * i + 1]) << 8);
  };
  std::string out;
  out.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    char32_t r = unit(i);
    if (r == 0) break;
    if (IsHighSurrogate(r) && i + 1 < units && IsLowSurrogate(unit(i + 1))) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      r = 0x10000 + ((r - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    }
    platform::text::AppendRune(out, r);  // a lone surrogate turns into U+FFFD
  }
  return out;
}

}  // namespace

std::expected<std::string, std::string> ReadText(Registry& registry, Key key, const wchar_t* name) {
  std::array<std::byte, kFirstBufferSize> first;
  std::vector<std::byte> grown;
  std::span<std::byte> buf = first;
  for (;;) {
    auto value = registry.QueryValue(key, name, buf);
    if (value) {
      if (value->type != kTypeSz && value->type != kTypeExpandSz) {
        return std::unexpected("registry value has type " + std::to_string(value->type) +
                               ", not a string");
      }
      // Never trust a size beyond what the buffer holds.
      return DecodeUtf16Le(buf.first(std::min<std::size_t>(value->size, buf.size())));
    }
    const QueryError& err = value.error();
    // Another round needs a size above the current buffer's, so the buffer grows each time and the
    // loop ends.
    if (err.code != kErrorMoreData || err.size <= buf.size()) {
      return std::unexpected("registry query failed with code " + std::to_string(err.code));
    }
    // The value may have grown again by the next query; then go round once more.
    grown.resize(err.size);
    // Taken after the resize, which may move the storage.
    buf = grown;
  }
}

}  // namespace platform::registry
