// hox: the hours of one day across time zones. The run sequence: options,
// configuration, date, then either the supported zone list or the table,
// with one loader of zones and one decision of the computer's clock.
#include <algorithm>
#include <cstdio>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/hox/heading.h"
#include "cmd/hox/string_list.h"
#include "config/config.h"
#include "data/zoneinfo.h"
#include "platform/console/east_asian_mode.h"
#include "platform/flag/flag_set.h"
#include "platform/fs/path.h"
#include "platform/fs/stat.h"
#include "platform/process/args.h"
#include "platform/process/stdio.h"
#include "platform/user/home.h"
#include "platform/zone/civil.h"
#include "platform/zone/loader.h"
#include "platform/zone/local.h"
#include "tzlist/tzlist.h"
#include "tzlookup/timezonelookup.h"
#include "ui/hour_table.h"
#include "ui/ui.h"

namespace hox::cmd {
namespace {

// The option values; the parser owns what the pointers name.
struct flags {
  std::string* date;
  std::string* configFile;
  stringList timezones;
  bool* includeLocalTimezone;
  std::string* localtime;
  bool* listSupportedTimezones;
};

// A failed run: one line on standard error, status 1.
int Fail(std::string_view message) {
  std::string line(message);
  line += '\n';
  platform::process::Write(stderr, line);
  return 1;
}

// Everything written so far must reach standard output, or the run failed.
// written: whether every write so far took all its bytes. Standard output is
// unbuffered, so those bytes have reached the system.
int Finish(bool written) {
  if (written) return 0;
  const std::optional<std::string> reason = platform::process::WriteFailure();
  if (!reason) return 1;  // the reader has gone; there is no one to tell
  return Fail("write error: " + *reason);
}

int PrintSupportedTimezones() {
  const std::string_view lines = tzlist::Timezones.Text();
  return Finish(platform::process::Write(stdout, lines));
}

// The zone database built in, and where the system's zone tree holds a newer
// release, the tree.
platform::zone::BuiltinDatabase Builtin() {
  return {data::BuiltinZoneinfo(), std::string(data::kBuiltinZoneinfoName), data::kBuiltinRelease,
          data::BuiltinLinks()};
}

// Defines the options, reading today's date only when -date is left out.
flags DefineOptions(platform::flag::FlagSet& set, const std::function<std::string()>& today,
                    const std::string& home) {
  flags f;
  f.date = set.String("date", today, "The date to display");
  f.includeLocalTimezone = set.Bool("include-local-timezone", true, "Include the local timezone");
  f.localtime = set.String("localtime", tzlookup::kDefaultLocaltime, "Filepath to localtime");
  f.listSupportedTimezones =
      set.Bool("list-supported-timezones", false, "List supported timezones");
  f.configFile = set.String("config-file", platform::fs::Join({home, ".config", "hox", "hox.json"}),
                            "Config file path");
  return f;
}

// The table: the columns' headings and rows, written with a single call.
int PrintTable(platform::zone::CivilDate date, const std::vector<std::string>& timezones,
               platform::zone::Loader& zones) {
  std::vector<std::string> cities;
  cities.reserve(timezones.size());
  for (const std::string& zone : timezones) cities.emplace_back(Heading(zone));

  const auto rows = ui::GenerateRows(date, timezones, zones);
  if (!rows) return Fail(rows.error());
  return Finish(ui::PrintHourTable(stdout, platform::console::EastAsianMode("HOX_EAST_ASIAN_WIDTH"),
                                   cities, *rows));
}

int Run(std::span<const char* const> args) {
  // The table and the zone list are each written with a single call: a
  // buffer would only add a copy, and finding its size costs two system calls.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  platform::flag::FlagSet set("hox", platform::flag::ErrorHandling::kExitOnError);
  // Every zone of the run loads here, the computer's own first.
  platform::zone::Loader zones(Builtin());
  flags f;
  // The computer's clock is decided once, at its first use: it heads the
  // first column, gives today's date and is the zone named "Local".
  std::optional<tzlookup::Tzlookup::Clock> clock;
  const auto computerClock = [&]() -> tzlookup::Tzlookup::Clock& {
    if (!clock) clock = tzlookup::New(*f.localtime).Decide(zones);
    return *clock;
  };
  const auto today = [&] {
    // The zone list shows no date, so none of its zones need be read.
    platform::zone::Zone utc;
    platform::zone::Zone& zone = *f.listSupportedTimezones ? utc : computerClock().zone;
    return platform::zone::FormatDate(platform::zone::Today(zone, platform::zone::Now()));
  };

  // Before parsing: without a home there is no default to show, even in -h.
  const std::expected<std::string, std::string> home = platform::user::HomeDir();
  if (!home) return Fail(home.error());
  f = DefineOptions(set, today, *home);
  set.Var(f.timezones, "timezones", "A comma separated list of timezones");
  (void)set.Parse(args);  // returns only on success in exit-on-error mode

  // A configuration path that cannot even be examined means no configuration.
  std::vector<config::Option> configOptions;
  if (platform::fs::Exists(*f.configFile)) {
    configOptions.push_back(config::WithConfigFile(*f.configFile));
  }
  std::expected<config::Config, std::string> cfg = config::NewConfig(configOptions);
  if (!cfg) return Fail(cfg.error());

  const std::optional<platform::zone::CivilDate> date = platform::zone::ParseDate(*f.date);
  if (!date) return Fail("failed to correctly parse date param, want YYYY-MM-DD format");

  if (*f.listSupportedTimezones) return PrintSupportedTimezones();

  std::vector<std::string> timezones =
      f.timezones.values().empty() ? std::move(cfg->Timezones) : f.timezones.Take();
  if (*f.includeLocalTimezone) {
    const std::expected<std::string, std::string>& local = computerClock().name;
    if (!local) return Fail(local.error());
    timezones.insert(timezones.begin(), *local);
  } else if (std::ranges::find(timezones, "Local") != timezones.end()) {
    computerClock();  // keeps its zone under that name
  }
  return PrintTable(*date, timezones, zones);
}

}  // namespace
}  // namespace hox::cmd

int main(int argc, char** argv) {
  platform::process::SetUpStdio();
  const platform::process::Arguments args(argc, argv);
  return hox::cmd::Run(args.operands());
}
