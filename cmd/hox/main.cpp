// hox: the hours of one day across time zones. The run sequence: options,
// configuration, date, then either the supported zone list or the table.
#include <cstdio>
#include <expected>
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

int Run(std::span<const char* const> args) {
  // The table and the zone list are each written with a single call: a
  // buffer would only add a copy, and finding its size costs two system calls.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  platform::flag::FlagSet set("hox", platform::flag::ErrorHandling::kExitOnError);
  flags f;
  // Every zone of the run loads here, the computer's own first.
  platform::zone::Loader zones(data::BuiltinDatabase());
  std::optional<std::expected<std::string, std::string>> localTimezone;
  const auto lookUpLocal = [&]() -> const std::expected<std::string, std::string>& {
    if (!localTimezone) {
      localTimezone = tzlookup::New(*f.localtime, tzlookup::WithLoader(&zones)).Local();
    }
    return *localTimezone;
  };

  // Today is the date where the first column's clock is. Finding it costs a
  // look at the system: only when -date is not given.
  f.date = set.String(
      "date",
      [&] {
        if (!*f.listSupportedTimezones && *f.includeLocalTimezone) {
          if (const auto& local = lookUpLocal()) {
            if (auto zone = zones.Load(*local)) {
              return platform::zone::FormatDate(platform::zone::Today(*zone));
            }
          }
        }
        return platform::zone::FormatDate(platform::zone::Today());
      },
      "The date to display");
  f.includeLocalTimezone = set.Bool("include-local-timezone", true, "Include the local timezone");
  f.localtime = set.String("localtime", tzlookup::kDefaultLocaltime, "Filepath to localtime");
  f.listSupportedTimezones =
      set.Bool("list-supported-timezones", false, "List supported timezones");

  // Before parsing: without a home there is no default to show, even in -h.
  const std::expected<std::string, std::string> home = platform::user::HomeDir();
  if (!home) return Fail(home.error());
  f.configFile = set.String(
      "config-file", platform::fs::Join({*home, ".config", "hox", "hox.json"}), "Config file path");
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
    const std::expected<std::string, std::string>& local = lookUpLocal();
    if (!local) return Fail(local.error());
    timezones.insert(timezones.begin(), *local);
  }

  std::vector<std::string> cities;
  cities.reserve(timezones.size());
  for (const std::string& zone : timezones) cities.emplace_back(Heading(zone));

  const auto rows = ui::GenerateRows(*date, timezones, zones);
  if (!rows) return Fail(rows.error());
  return Finish(ui::PrintHourTable(stdout, platform::console::EastAsianMode("HOX_EAST_ASIAN_WIDTH"),
                                   cities, *rows));
}

}  // namespace
}  // namespace hox::cmd

int main(int argc, char** argv) {
  platform::process::SetUpStdio();
  const platform::process::Arguments args(argc, argv);
  return hox::cmd::Run(args.operands());
}
