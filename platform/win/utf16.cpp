#include "platform/win/utf16.h"

#include <windows.h>

#include <climits>

namespace platform::win {

namespace {

constexpr std::size_t kPiece = INT_MAX / 4;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Up to max units of s, not ending between the halves of a surrogate pair.
std::size_t Utf16PieceSize(std::wstring_view s, std::size_t max) {
  if (s.size() <= max) return s.size();
  const wchar_t last = s[max - 1];
  return last >= 0xD800 && last <= 0xDBFF && max > 1 ? max - 1 : max;
}

}  // namespace

std::size_t Utf8PieceSize(std::string_view s, std::size_t max) {
  if (s.size() <= max) return s.size();
  // Back to the lead byte of the sequence the cut would split; a sequence is
  // at most four bytes, so a longer run of continuation bytes splits nowhere
  // that matters: each of them is U+FFFD on its own.
  for (std::size_t cut = max; cut + 3 >= max && cut > 0; --cut) {
    if (!IsContinuation(s[cut])) return cut;
  }
  return max;
}

namespace internal {

std::optional<std::string> TryNarrow(std::wstring_view s, std::size_t piece) {
  std::string out;
  while (!s.empty()) {
    const std::size_t size = Utf16PieceSize(s, piece);
    const int len = static_cast<int>(size);
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), len, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    if (WideCharToMultiByte(CP_UTF8, 0, s.data(), len, out.data() + at, n, nullptr, nullptr) != n) {
      return std::nullopt;
    }
    s.remove_prefix(size);
  }
  return out;
}

std::optional<std::wstring> TryWiden(std::string_view s, std::size_t piece) {
  std::wstring out;
  while (!s.empty()) {
    const std::size_t size = Utf8PieceSize(s, piece);
    const int len = static_cast<int>(size);
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), len, nullptr, 0);
    if (n <= 0) return std::nullopt;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    if (MultiByteToWideChar(CP_UTF8, 0, s.data(), len, out.data() + at, n) != n) {
      return std::nullopt;
    }
    s.remove_prefix(size);
  }
  return out;
}

}  // namespace internal

std::optional<std::string> TryNarrow(std::wstring_view s) { return internal::TryNarrow(s, kPiece); }
std::optional<std::wstring> TryWiden(std::string_view s) { return internal::TryWiden(s, kPiece); }

std::string Narrow(std::wstring_view s) { return TryNarrow(s).value_or(std::string()); }
std::wstring Widen(std::string_view s) { return TryWiden(s).value_or(std::wstring()); }

}  // namespace platform::win
