// The zone database the program carries, checked name by name and against an
// independent implementation: libcctz reads the same bytes and must give the
// same offset at every transition from 1800 to 2500, the second before each,
// and every hour of a few chosen years.
#include <cctz/time_zone.h>
#include <cctz/zone_info_source.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/zone/loader.h"
#include "platform/zone/test_fixtures.h"
#include "platform/zone/zip_reader.h"
#include "platform/zone/zone_file.h"

namespace platform::zone {
namespace {

// The archive's bytes, mapped for the whole test run.
std::span<const std::uint8_t> Database() {
  static const MappedFile file = [] {
    auto opened = MappedFile::Open(ZONEINFO_ZIP_PATH);
    if (!opened || !*opened) std::abort();
    return std::move(**opened);
  }();
  return file.bytes();
}

std::vector<std::string> ReadNames(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) names.push_back(line);
  return names;
}

// Zone files handed to cctz under the key "test:" + name.
std::vector<std::pair<std::string, testing::Bytes>>& ExtraZones() {
  static std::vector<std::pair<std::string, testing::Bytes>> zones;
  return zones;
}

class BytesSource final : public cctz::ZoneInfoSource {
 public:
  explicit BytesSource(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t Read(void* ptr, std::size_t size) override {
    size = std::min(size, data_.size() - pos_);
    std::memcpy(ptr, data_.data() + pos_, size);
    pos_ += size;
    return size;
  }
  int Skip(std::size_t offset) override {
    if (offset > data_.size() - pos_) return -1;
    pos_ += offset;
    return 0;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

std::unique_ptr<cctz::ZoneInfoSource> TestFactory(
    const std::string& key,
    const std::function<std::unique_ptr<cctz::ZoneInfoSource>(const std::string&)>&) {
  if (!key.starts_with("test:")) return nullptr;
  for (const auto& [name, data] : ExtraZones()) {
    if (name == key.substr(5)) return std::make_unique<BytesSource>(data);
  }
  return nullptr;
}

// The zone cctz makes of data, or nothing where cctz refuses it.
std::optional<cctz::time_zone> Reference(const std::string& name, testing::Bytes data) {
  ExtraZones().emplace_back(name, std::move(data));
  cctz::time_zone zone;
  if (!cctz::load_time_zone("test:" + name, &zone)) return std::nullopt;
  return zone;
}

cctz::time_point<cctz::seconds> TimePoint(std::int64_t t) {
  return std::chrono::time_point_cast<cctz::seconds>(std::chrono::system_clock::from_time_t(0)) +
         cctz::seconds(t);
}

std::int64_t Seconds(cctz::time_point<cctz::seconds> tp) { return (tp - TimePoint(0)).count(); }

using testing::Utc;

std::uint32_t Be32(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 |
         std::uint32_t{d[at + 2]} << 8 | d[at + 3];
}

// A version 2+ zone file taken apart by the plain layout of RFC 8536.
struct Dissected {
  std::optional<std::int64_t> last_transition;
  std::string footer;
  testing::Bytes without_footer;  // the same file with an empty footer
};

Dissected Dissect(std::span<const std::uint8_t> data) {
  auto block_size = [&](std::size_t header, std::size_t time_size) {
    return Be32(data, header + 32) * (time_size + 1) + Be32(data, header + 36) * 6 +
           Be32(data, header + 40) + Be32(data, header + 28) * (time_size + 4) +
           Be32(data, header + 24) + Be32(data, header + 20);
  };
  const std::size_t header = 44 + block_size(0, 4);
  const std::size_t time_count = Be32(data, header + 32);
  const std::size_t footer = header + 44 + block_size(header, 8);
  Dissected out;
  if (time_count > 0) {
    const std::size_t at = header + 44 + (time_count - 1) * 8;
    out.last_transition =
        static_cast<std::int64_t>(std::uint64_t{Be32(data, at)} << 32 | Be32(data, at + 4));
  }
  const auto* text = reinterpret_cast<const char*>(data.data()) + footer + 1;
  out.footer.assign(text,
                    static_cast<const char*>(std::memchr(text, '\n', data.size() - footer - 1)));
  out.without_footer.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(footer));
  out.without_footer.insert(out.without_footer.end(), {'\n', '\n'});
  return out;
}

// The POSIX name at the start of text: "CET" or the "+0330" of "<+0330>".
std::string TakeName(std::string_view& text) {
  std::size_t size = 0;
  std::string name;
  if (text.starts_with('<')) {
    size = text.find('>') + 1;
    name = text.substr(1, size - 2);
  } else {
    while (size < text.size() && std::isalpha(static_cast<unsigned char>(text[size]))) ++size;
    name = text.substr(0, size);
  }
  text.remove_prefix(size);
  return name;
}

// Roughly the day of the year of a rule date, enough to order two of them.
double ApproximateDay(const PosixRule::Date& date) {
  const double day = date.kind == PosixRule::Date::Kind::kMonthWeekDay
                         ? (date.month - 1) * 30.4 + (date.week - 1) * 7
                         : date.day;
  return day + date.time / 86400.0;
}

// A file that follows the rule from 1801 on. cctz extends a file by its
// footer only when the last two transitions are the rule's two changes of one
// year, in their order; it generates the next 400 years and maps later
// instants back into them, so the two stand on 2 and 3 January 1800, before
// any instant that matters.
testing::Bytes RuleFile(std::string_view rule) {
  const std::optional<PosixRule> parsed = ParsePosixRule(rule);
  EXPECT_TRUE(parsed) << rule;
  testing::TzifSpec spec;
  spec.footer = rule;
  std::string_view rest = rule;
  spec.types = {{parsed->std_offset, false, TakeName(rest)}};
  spec.times = {Utc(1800, 1, 1)};
  spec.indices = {0};
  if (parsed->has_dst) {
    rest.remove_prefix(rest.find_first_not_of("+-0123456789:"));
    spec.types.push_back({parsed->dst_offset, true, TakeName(rest)});
    spec.times = {Utc(1800, 1, 1) + 86400, Utc(1800, 1, 1) + 2 * 86400};
    const bool dst_inside_year = ApproximateDay(parsed->start) < ApproximateDay(parsed->end);
    spec.indices =
        dst_inside_year ? std::vector<std::uint8_t>{1, 0} : std::vector<std::uint8_t>{0, 1};
  }
  return testing::BuildTzif(spec);
}

// Checks the zone against cctz: at every transition from 1800 to 2500, the
// second before it, and every hour of a few years. Before the last transition
// cctz reads the file without its footer; from it on, a file that follows the
// footer's rule. The Debian cctz (2.3) cannot extend a slim file itself: it
// wants the last two transitions to match the rule, which slim files do not
// promise. False, with nothing compared, where cctz refuses the footer's rule:
// later releases of cctz refuse rules that earlier ones take.
bool CompareWithCctz(const std::string& name, std::span<const std::uint8_t> data, long& compared) {
  std::expected<Zone, std::string> zone = Zone::FromBytes(data);
  if (!zone) {
    ADD_FAILURE() << name << ": " << zone.error();
    return true;
  }
  const Dissected parts = Dissect(data);
  const std::optional<cctz::time_zone> explicit_part =
      Reference(name + "#explicit", parts.without_footer);
  if (!explicit_part) {
    ADD_FAILURE() << name << ": cctz refuses the file without its footer";
    return true;
  }
  const std::optional<cctz::time_zone> rule_part =
      parts.footer.empty() ? explicit_part : Reference(name + "#rule", RuleFile(parts.footer));
  if (!rule_part) return false;
  const std::int64_t last = parts.last_transition.value_or(Utc(1700, 1, 1));

  bool failed = false;
  auto check = [&](std::int64_t t) {
    if (t >= last && t < Utc(1801, 1, 1)) return;
    ++compared;
    const cctz::time_zone& reference = t < last ? *explicit_part : *rule_part;
    const int want = reference.lookup(TimePoint(t)).offset;
    const std::int32_t got = zone->OffsetAt(t);
    if (got != want && !failed) {
      ADD_FAILURE() << name << " at " << t << ": " << got << ", cctz says " << want;
      failed = true;
    }
  };
  for (const cctz::time_zone* reference : {&*explicit_part, &*rule_part}) {
    cctz::time_point<cctz::seconds> tp = TimePoint(Utc(1800, 1, 1));
    cctz::time_zone::civil_transition transition;
    while (reference->next_transition(tp, &transition)) {
      tp = reference->lookup(transition.to).trans;
      const std::int64_t t = Seconds(tp);
      if (t >= Utc(2500, 1, 1)) break;
      check(t - 1);
      check(t);
    }
  }
  for (int year : {1850, 1970, 2024, 2038, 2100, 2401}) {
    for (std::int64_t t = Utc(year, 1, 1); t < Utc(year + 1, 1, 1); t += 3600) check(t);
  }
  return true;
}

// Every name of the release loads, the names hox was made with among them.
TEST(ZoneDatabase, EveryNameOfTheReleaseLoads) {
  const std::vector<std::string> names = ReadNames(ZONEINFO_NAMES_PATH);
  const std::vector<std::string> supported = ReadNames(ZONE_NAMES_PATH);
  ASSERT_EQ(supported.size(), 597u);
  for (const std::string& name : supported) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const char* name :
       {"Factory", "US/Eastern", "W-SU", "NZ-CHAT", "Etc/GMT+5", "Zulu", "America/Coyhaique"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  env::testing::FakeEnvironment env;
  Loader loader(Database(), ZONEINFO_ZIP_PATH, env);
  for (const std::string& name : names) EXPECT_TRUE(loader.Load(name)) << name;
  for (const char* name : {"america/coyhaique", "europe/berlin", "Europe", "Mars/Olympus",
                           "Europe/Berlin ", "Local/", "Etc"}) {
    const std::expected<Zone, std::string> zone = loader.Load(name);
    ASSERT_FALSE(zone) << name;
    EXPECT_EQ(zone.error(), std::string("unknown time zone ") + name);
  }
}

TEST(ZoneDatabase, OffsetsAgreeWithCctzForEveryZone) {
  long compared = 0;
  const std::vector<std::string> names = ReadNames(ZONEINFO_NAMES_PATH);
  for (const std::string& name : names) {
    const auto entry = FindZipEntry(Database(), name, ZONEINFO_ZIP_PATH);
    ASSERT_TRUE(entry && *entry) << name;
    EXPECT_TRUE(CompareWithCctz(name, **entry, compared)) << name << ": cctz refuses its footer";
  }
  EXPECT_GT(compared, static_cast<long>(names.size()) * 6 * 8760);
}

TEST(ZoneDatabase, FooterRulesAgreeWithCctz) {
  // Rules that no zone of the database uses today, in a file whose only
  // transition is in 1900.
  const char* rules[] = {
      "AEST-10AEDT,M10.1.0,M4.1.0/3",
      "<-03>3<-02>,M3.2.0/-2,M11.1.0/-1",
      "AAA0BBB,J60,J300",
      "AAA0BBB,59,300",
      "AAA0BBB,M3.1.0/167,M10.1.0/-167",
      "AAA0BBB,J1/-24,J180",
      "AAA0BBB,J180,J365/48",
      "EST5EDT,0/0,J365/25",
      "IST-1GMT0,M10.5.0,M3.5.0/1",
      "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45",
      "<-0130>1:30<-00>0,M3.5.6/-20,M10.5.6/-20",
  };
  long compared = 0;
  std::string refused;
  for (const char* rule : rules) {
    testing::TzifSpec spec;
    spec.version = '3';
    spec.types = {{ParsePosixRule(rule)->std_offset, false, "STD"}};
    spec.times = {Utc(1900, 1, 1)};
    spec.indices = {0};
    spec.footer = rule;
    if (!CompareWithCctz(rule, testing::BuildTzif(spec), compared))
      refused += std::string(" ") + rule;
  }
  // A failure above stands: gtest does not count a failed test as skipped.
  if (!refused.empty()) GTEST_SKIP() << "this cctz refuses, so nothing checks:" << refused;
}

}  // namespace
}  // namespace platform::zone

namespace cctz_extension {
ZoneInfoSourceFactory zone_info_source_factory = platform::zone::TestFactory;
}  // namespace cctz_extension
