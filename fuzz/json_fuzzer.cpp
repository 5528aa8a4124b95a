// The JSON reader and the configuration record: any bytes, handed over in
// chunks of several sizes, must give one and the same answer, whose texts are
// UTF-8; the configuration file read through a descriptor must agree.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "platform/json/decoder.h"
#include "platform/json/source.h"
#include "platform/text/utf8.h"

namespace {

using platform::json::Decoded;

// What one decode gave: the error, or the kind and the lists.
struct Outcome {
  std::string error;
  Decoded decoded = Decoded::kNull;
  std::vector<std::string> timezones;
  std::vector<std::string> other;

  bool operator==(const Outcome&) const = default;
};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

bool IsUtf8(std::string_view s) {
  while (!s.empty()) {
    const platform::text::DecodedRune r = platform::text::DecodeRune(s);
    if (!r.valid) return false;
    s.remove_prefix(r.size);
  }
  return true;
}

// A record of two fields, so that members which match neither, one or the
// other all occur; "Kelvin" folds from U+212A as well.
Outcome Decode(std::string_view json, std::size_t chunk) {
  Outcome out;
  const platform::json::StringListField fields[] = {{"timezones", &out.timezones},
                                                    {"kelvin", &out.other}};
  platform::json::MemorySource source(json, chunk);
  const auto decoded = platform::json::DecodeRecord(source, {"Config", fields});
  if (decoded) {
    out.decoded = *decoded;
  } else {
    out.error = decoded.error();
  }
  return out;
}

// The configuration file, held in memory and opened by its /proc name.
class ConfigFile {
 public:
  ConfigFile() : fd_(memfd_create("hox.json", MFD_CLOEXEC)) {
    Check(fd_ >= 0, "memfd_create");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }

  std::expected<hox::config::Config, std::string> Read(std::string_view json) {
    Check(ftruncate(fd_, 0) == 0, "ftruncate");
    Check(pwrite(fd_, json.data(), json.size(), 0) == static_cast<ssize_t>(json.size()), "pwrite");
    const hox::config::Option options[] = {hox::config::WithConfigFile(path_)};
    return hox::config::NewConfig(options);
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);

  const Outcome whole = Decode(json, SIZE_MAX);
  for (const std::string& s : whole.timezones) Check(IsUtf8(s), "decoded text is UTF-8");
  for (const std::string& s : whole.other) Check(IsUtf8(s), "decoded text is UTF-8");

  // The reader's buffer holds 4096 bytes; chunks that end anywhere inside a
  // token, and one size the input picks, must change nothing.
  const std::size_t picked = size == 0 ? 1 : 1 + data[size - 1] % 64;
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, picked, std::size_t{4095}}) {
    Check(Decode(json, chunk) == whole, "the same answer for every chunk size");
  }

  static ConfigFile file;
  const auto config = file.Read(json);
  // The file's record has the one field; its answer follows the same reader.
  Outcome alone;
  {
    const platform::json::StringListField fields[] = {{"timezones", &alone.timezones}};
    platform::json::MemorySource source(json);
    const auto decoded = platform::json::DecodeRecord(source, {"Config", fields});
    if (!decoded) alone.error = decoded.error();
  }
  if (config) {
    Check(alone.error.empty(), "the file is accepted as the bytes are");
    Check(config->Timezones == alone.timezones, "the file gives the same zones");
  } else {
    Check(config.error() == alone.error, "the file fails as the bytes do");
  }
  return 0;
}
