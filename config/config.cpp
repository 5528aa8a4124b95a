#include "config/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/path_error.h"
#include "platform/json/decoder.h"
#include "platform/json/source.h"

namespace hox::config {

namespace {

// Closes the descriptor on every way out; a failure to close changes nothing.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { ::close(fd_); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Option WithConfigFile(std::string f) {
  return [f = std::move(f)](Config& c) { c.filepath = f; };
}

std::expected<Config, std::string> NewConfig(std::span<const Option> options) {
  Config c;
  for (const Option& option : options) option(c);
  if (!c.filepath) return c;

  int fd;
  do {
    fd = ::open(c.filepath->c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::unexpected(platform::fs::PathError("open", *c.filepath, errno));
  const FileDescriptor file(fd);

  platform::json::FdSource source(file.get(), *c.filepath);
  const platform::json::StringListField fields[] = {{"timezones", &c.Timezones}};
  const auto decoded = platform::json::DecodeRecord(source, {"Config", fields});
  if (!decoded) return std::unexpected(decoded.error());
  // A file holding only null configures nothing: the zone list comes back empty.
  if (*decoded == platform::json::Decoded::kNull) c.Timezones.clear();
  return c;
}

}  // namespace hox::config
