// Hand-built zone files, zip archives, environments and instants for the
// zone tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/env/testing/fake_environment.h"
#include "platform/fs/testing/temp_tree.h"
#include "platform/zone/civil.h"

namespace platform::zone::testing {

using Bytes = std::vector<std::uint8_t>;

// Unix seconds of a UTC date and time.
inline std::int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0,
                        int second = 0) {
  return DaysFromCivil({year, month, day}) * 86400 + hour * 3600 + minute * 60 + second;
}

struct TzifType {
  std::int32_t offset = 0;
  bool dst = false;
  std::string name = {};  // the designation, "CEST"
};

// A zone file. Version 0 writes a version 1 file with 32-bit times; 2 and 3
// write a 32-bit block that says UTC (what old readers get from slim files),
// then the 64-bit block and the footer.
struct TzifSpec {
  char version = '2';
  std::vector<std::int64_t> times;
  std::vector<std::uint8_t> indices;
  std::vector<TzifType> types = {{0, false}};
  std::string footer;
  int leaps = 0;
};

inline void PutBe(Bytes& out, std::uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutHeader(Bytes& out, char version, std::uint32_t leaps, std::uint32_t times,
                      std::uint32_t types, std::uint32_t chars) {
  out.insert(out.end(), {'T', 'Z', 'i', 'f', static_cast<std::uint8_t>(version)});
  out.insert(out.end(), 15, 0);
  for (std::uint32_t count : {types, types, leaps, times, types, chars}) PutBe(out, count, 4);
}

// The designations of all types, each ended by a NUL.
inline std::string Designations(const TzifSpec& spec) {
  std::string chars;
  for (const TzifType& type : spec.types) {
    chars += type.name;
    chars += '\0';
  }
  return chars;
}

inline void PutBlock(Bytes& out, const TzifSpec& spec, int time_size) {
  for (std::int64_t t : spec.times) PutBe(out, static_cast<std::uint64_t>(t), time_size);
  out.insert(out.end(), spec.indices.begin(), spec.indices.end());
  std::size_t designation = 0;
  for (const TzifType& type : spec.types) {
    PutBe(out, static_cast<std::uint32_t>(type.offset), 4);
    out.push_back(type.dst ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(designation));
    designation += type.name.size() + 1;
  }
  const std::string chars = Designations(spec);
  out.insert(out.end(), chars.begin(), chars.end());
  for (int i = 0; i < spec.leaps; ++i) {
    PutBe(out, 78796800 + i * 15811200LL, time_size);
    PutBe(out, i + 1, 4);
  }
  out.insert(out.end(), spec.types.size() * 2, 0);  // standard and UT indicators
}

inline Bytes BuildTzif(const TzifSpec& spec) {
  Bytes out;
  const auto types = static_cast<std::uint32_t>(spec.types.size());
  const auto leaps = static_cast<std::uint32_t>(spec.leaps);
  const auto times = static_cast<std::uint32_t>(spec.times.size());
  const auto chars = static_cast<std::uint32_t>(Designations(spec).size());
  if (spec.version == 0) {
    PutHeader(out, 0, leaps, times, types, chars);
    PutBlock(out, spec, 4);
    return out;
  }
  PutHeader(out, spec.version, 0, 0, 1, 1);
  PutBlock(out, TzifSpec{}, 4);
  PutHeader(out, spec.version, leaps, times, types, chars);
  PutBlock(out, spec, 8);
  out.push_back('\n');
  out.insert(out.end(), spec.footer.begin(), spec.footer.end());
  out.push_back('\n');
  return out;
}

struct ZipEntry {
  std::string name;
  Bytes data;
  std::uint16_t method = 0;  // 0 stored, 8 deflated (the bytes are not really)
};

inline void PutLe(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A zip archive; a non-empty comment follows the end record.
inline Bytes BuildZip(const std::vector<ZipEntry>& entries, std::string_view comment = {}) {
  Bytes out;
  Bytes directory;
  for (const ZipEntry& e : entries) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto size = static_cast<std::uint32_t>(e.data.size());
    const auto name_size = static_cast<std::uint32_t>(e.name.size());
    PutLe(out, 0x04034b50, 4);
    for (std::uint32_t v : {20u, 0u, std::uint32_t{e.method}, 0u, 0u}) PutLe(out, v, 2);
    for (std::uint32_t v : {0u, size, size}) PutLe(out, v, 4);
    PutLe(out, name_size, 2);
    PutLe(out, 0, 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.data.begin(), e.data.end());

    PutLe(directory, 0x02014b50, 4);
    for (std::uint32_t v : {20u, 20u, 0u, std::uint32_t{e.method}, 0u, 0u}) PutLe(directory, v, 2);
    for (std::uint32_t v : {0u, size, size}) PutLe(directory, v, 4);
    for (std::uint32_t v : {name_size, 0u, 0u, 0u, 0u}) PutLe(directory, v, 2);
    PutLe(directory, 0, 4);
    PutLe(directory, offset, 4);
    directory.insert(directory.end(), e.name.begin(), e.name.end());
  }
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  PutLe(out, 0x06054b50, 4);
  PutLe(out, 0, 2);
  PutLe(out, 0, 2);
  PutLe(out, static_cast<std::uint32_t>(entries.size()), 2);
  PutLe(out, static_cast<std::uint32_t>(entries.size()), 2);
  PutLe(out, static_cast<std::uint32_t>(directory.size()), 4);
  PutLe(out, directory_offset, 4);
  PutLe(out, static_cast<std::uint32_t>(comment.size()), 2);
  out.insert(out.end(), comment.begin(), comment.end());
  return out;
}

// A zone file whole hours east of UTC all year, its time named as zic names
// one that has no name of its own ("+09"), with the footer that the C
// library reads too.
inline Bytes FixedZone(int hours) {
  char name[16];
  std::snprintf(name, sizeof name, "%+03d", hours);
  TzifSpec spec;
  spec.types = {{hours * 3600, false, name}};
  spec.footer = '<';
  spec.footer += name;
  spec.footer += '>';
  spec.footer += std::to_string(-hours);
  return BuildTzif(spec);
}

// The same, as text for the end-to-end tests' files.
inline std::string FixedZoneText(int hours) {
  const Bytes bytes = FixedZone(hours);
  return std::string(bytes.begin(), bytes.end());
}

// Writes data to the file rel below the tree, with its directories; returns
// the file's path.
inline std::string WriteFile(const fs::testing::TempTree& tree, std::string_view rel,
                             const Bytes& data) {
  tree.File(rel);
  std::ofstream(tree.Path(rel), std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return tree.Path(rel);
}

}  // namespace platform::zone::testing
