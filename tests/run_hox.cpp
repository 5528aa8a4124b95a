/*
 * Gives the tests their shared pieces: the program's path, conversions between paths and UTF-8,
 * whole-file reads and a scratch directory whose files go with its object.
 */
#include "tests/run_hox.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace hox::e2e {

std::string HoxBinary() {
  const char* bin = std::getenv("HOX_BINARY");
  if (bin == nullptr || *bin == '\0') throw std::runtime_error("HOX_BINARY is not set");
  return bin;
}

std::string Utf8(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

std::filesystem::path PathFromUtf8(std::string_view s) {
  std::filesystem::path p(std::u8string(s.begin(), s.end()));
  return p.make_preferred();
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // A file that fails to open inserts nothing, so the result is empty rather than an exception.
  s << in.rdbuf();
  return s.str();
}

TempDir::TempDir() {
  // create_directory fails on a name that exists, so the directory is ours.
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("hox-e2e-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failure in ec instead of throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view content) const {
  const auto p = *this / name;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes with this statement, so the content is flushed before the path is
  // returned.
  std::ofstream(p, std::ios::binary) << content;
  return p;
}

}  // namespace hox::e2e
