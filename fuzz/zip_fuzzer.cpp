// The zip reader over any archive bytes: every answer is an entry inside the
// archive, "not found", or one of the two messages. The names asked for are a
// few fixed ones and those the archive's directory records seem to hold, so
// that the matching path is reached as often as the missing one. Where the
// directory index reads the archive, it answers as the walk does for every
// name that stands in the directory at most once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zone/zip_reader.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Names after each "PK\1\2" signature, read by the harness with its own
// bounds: the name length is at offset 28, the name at 46. Every directory
// record starts so; a signature inside an entry's bytes adds a name more.
std::vector<std::string_view> DirectoryNames(std::span<const std::uint8_t> archive) {
  std::vector<std::string_view> names;
  const auto* chars = reinterpret_cast<const char*>(archive.data());
  const std::string_view all(chars, archive.size());
  for (std::size_t at = all.find("PK\x01\x02"); at != std::string_view::npos;
       at = all.find("PK\x01\x02", at + 1)) {
    if (all.size() - at < 46) break;
    const std::size_t length = archive[at + 28] | archive[at + 29] << 8;
    names.push_back(all.substr(at + 46, length));  // substr keeps to the end
  }
  return names;
}

using Found = std::expected<std::optional<std::span<const std::uint8_t>>, std::string>;

constexpr std::string_view kPath = "fuzz.zip";

void CheckFound(std::span<const std::uint8_t> archive, std::string_view name, const Found& found) {
  if (!found) {
    Check(found.error() == "corrupt zip file fuzz.zip" ||
              found.error() == "unsupported compression for " + std::string(name) + " in fuzz.zip",
          "one of the two messages");
    return;
  }
  if (!*found) return;
  const std::span<const std::uint8_t> entry = **found;
  if (entry.empty()) return;
  Check(entry.data() >= archive.data() &&
            entry.data() + entry.size() <= archive.data() + archive.size(),
        "the entry lies inside the archive");
  // Touch both ends, so that the address sanitizer sees any stray span.
  volatile std::uint8_t first = entry.front();
  volatile std::uint8_t last = entry.back();
  (void)first;
  (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> archive(data, size);
  const auto index = platform::zone::ZipIndex::Read(archive, kPath);
  if (!index) Check(index.error() == "corrupt zip file fuzz.zip", "the index's one message");

  const std::vector<std::string_view> seen = DirectoryNames(archive);
  std::vector<std::string_view> names = {"Europe/Berlin", "UTC", ""};
  names.insert(names.end(), seen.begin(), seen.begin() + std::min<std::size_t>(seen.size(), 8));
  for (const std::string_view name : names) {
    const Found walked = platform::zone::FindZipEntry(archive, name, kPath);
    CheckFound(archive, name, walked);
    if (!index) continue;
    const Found indexed = index->Find(name);
    CheckFound(archive, name, indexed);
    if (std::ranges::count(seen, name) <= 1) {
      Check(walked.has_value() == indexed.has_value(), "the index fails where the walk does");
      if (walked) {
        Check(walked->has_value() == indexed->has_value(), "the index finds what the walk does");
        if (walked->has_value()) {
          Check((*walked)->data() == (*indexed)->data() && (*walked)->size() == (*indexed)->size(),
                "the index finds the same bytes");
        }
      } else {
        Check(walked.error() == indexed.error(), "the index fails as the walk does");
      }
    }
  }
  return 0;
}
