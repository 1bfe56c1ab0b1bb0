// `trident tonight` on arbitrary command lines and environments: the
// arguments are the fuzz bytes parted at each 0 byte, the leading ones of
// the form TRIDENT_SITE=..., TRIDENT_TZ=... or TZ=... (the zone that `local`
// reads) taken as the environment, as `env` takes them.
//
// The options are read first as the command reads them, and checked:
//   - accepted values lie in their ranges (1 to 3660 nights, altitudes, the
//     site on the Earth), and the first night begins at a local mean noon
//     of the site within the span where Neptune's place is known: the noon
//     of the date given, or the last one before the instant given;
//   - a refusal is one line.
// A command line of at most two nights is then run whole, into memory:
//   - it answers 0 exactly when its options were readable, else 2 with one
//     line on the error stream and nothing written;
//   - --help writes the help text alone;
//   - the table has one block per night and keeps its lines within a
//     terminal's 100 columns, the comma-separated form the header's fields
//     on every row; no number is written as NaN or infinity.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/commands.hpp"
#include "command_line/table_columns.hpp"
#include "command_line/tonight_options.hpp"
#include "fuzz_support.hpp"
#include "sky/apparent_place.hpp"
#include "time/instant_text.hpp"
#include "time/system_clock.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

constexpr int most_nights_run = 2;
// America/Argentina/ComodRivadavia, 32 characters, is among the longest.
constexpr std::size_t longest_database_name = 40;

const std::initializer_list<std::string_view> environment_names = {"TRIDENT_SITE", "TRIDENT_TZ",
                                                                   "TZ"};

// Characters, not bytes: "°" is two bytes of UTF-8 and one column.
std::size_t columns_of(std::string_view line) {
  std::size_t columns = 0;
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

// A night's line in the table: its date alone, YYYY-MM-DD.
bool is_date_line(std::string_view line) {
  if (line.size() != 10) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? line[i] != '-' : !(line[i] >= '0' && line[i] <= '9')) return false;
  }
  return true;
}

// A plain date names the evening of that date; anything else the night
// that holds the instant.
bool is_plain_date(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower != "now" && lower.find('t') == std::string::npos && !lower.starts_with("jd");
}

const std::string* start_text(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--start" && i + 1 < args.size()) return &args[i + 1];
    if (args[i].rfind("--start=", 0) == 0) return &args[i];
  }
  return nullptr;
}

void check_options(const trident::TonightOptions& options, const std::vector<std::string>& args,
                   double jd_clock, const std::string& what) {
  const trident::Site& site = options.site;
  require(options.nights >= 1 && options.nights <= trident::max_nights,
          what + ": " + std::to_string(options.nights) + " nights");
  require(options.rules.min_altitude_deg >= 0 && options.rules.min_altitude_deg <= 89 &&
              options.rules.sun_limit_deg >= -18 && options.rules.sun_limit_deg <= 0,
          what + ": altitudes " + exact(options.rules.min_altitude_deg) + ", " +
              exact(options.rules.sun_limit_deg));
  require(site.latitude_deg >= -90 && site.latitude_deg <= 90 && site.longitude_deg >= -180 &&
              site.longitude_deg <= 180 && site.height_m >= -500 && site.height_m <= 10000,
          what + ": a site off the Earth");
  const double noon = options.jd_first_noon;
  require(trident::sky_covers(noon) && trident::sky_covers(noon + options.nights),
          what + ": nights from JD " + exact(noon) + " beyond the sky's span");
  // A local mean noon is noon UT moved by the longitude: a whole Julian Day
  // once the longitude's part of a day is added back.
  const double noon_ut = noon + site.longitude_deg / 360;
  require(std::fabs(noon_ut - std::round(noon_ut)) < 1e-6,
          what + ": the first night begins at JD " + exact(noon) + ", no local mean noon");
  std::string start = "now";
  if (const std::string* given = start_text(args)) {
    start = given->rfind("--start=", 0) == 0 ? given->substr(8) : *given;
  }
  const auto instant = trident::parse_julian_instant(start, jd_clock);
  require(instant.ok(), what + ": accepted, yet --start reads as " + instant.error);
  const double jd = instant.value.jd_now;
  if (is_plain_date(start)) {
    require(
        std::fabs(noon_ut - (jd + 0.5)) < 1e-6,
        what + ": the first night begins at JD " + exact(noon) + ", not at the noon of " + start);
  } else {
    require(noon <= jd + 1e-8 && jd < noon + 1 + 1e-8,
            what + ": the night from JD " + exact(noon) + " does not hold JD " + exact(jd));
  }
}

void check_output(const std::string& out, const trident::TonightOptions& options,
                  const std::string& what) {
  trident::fuzz::require_numbers(out, what);
  const std::vector<std::string_view> lines = trident::fuzz::lines_of(out);
  if (options.csv) {
    require(!lines.empty(), what + " writes no header");
    const auto fields = [](std::string_view line) {
      return std::count(line.begin(), line.end(), ',') + 1;
    };
    for (const std::string_view line : lines) {
      require(fields(line) == fields(lines[0]),
              what + ": a row of another width than the header: '" + std::string(line) + "'");
    }
    require(lines.size() >= 1 + static_cast<std::size_t>(options.nights),
            what + " writes fewer rows than nights");
    return;
  }
  // A zone's name is shown whole: one longer than the database's longest
  // (a TZ rule written out at length, for `local`) may carry its line wide.
  std::string long_zone_name;
  if (options.zone && options.zone->name().size() > longest_database_name) {
    long_zone_name = options.zone->name();
  }
  int nights = 0;
  for (const std::string_view line : lines) {
    const bool long_name = !long_zone_name.empty() && line.find(long_zone_name) != line.npos;
    require(long_name || columns_of(line) <= trident::narrow_table_width,
            what + " writes a line of " + std::to_string(columns_of(line)) + " columns: '" +
                std::string(line) + "'");
    nights += is_date_line(line) ? 1 : 0;
  }
  require(nights == options.nights, what + " writes " + std::to_string(nights) + " nights, not " +
                                        std::to_string(options.nights));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args =
      trident::fuzz::split_at_nul(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto environment = trident::fuzz::take_environment(args, environment_names);
  const trident::fuzz::ScopedEnvironment scoped(environment, environment_names);

  std::string what = "tonight";
  for (const std::string& arg : args) what += " '" + arg + "'";
  for (const auto& [name, value] : environment) what = name + "='" + value + "' " + what;

  const double jd_clock = trident::jd_of_system_clock();
  const auto parsed = trident::parse_tonight_options(
      args, trident::fuzz::environment_value(environment, "TRIDENT_SITE"), jd_clock,
      trident::fuzz::environment_value(environment, "TRIDENT_TZ"));
  if (!parsed.ok()) {
    trident::fuzz::require_one_line(parsed.error, what + ": the refusal");
  } else if (!parsed.value.help) {
    check_options(parsed.value, args, jd_clock, what);
  }
  if (parsed.ok() && !parsed.value.help && parsed.value.nights > most_nights_run) return 0;

  std::ostringstream out;
  std::ostringstream err;
  const int status = trident::run_tonight_command(args, out, err);
  if (!parsed.ok()) {
    require(status == 2, what + " answers " + std::to_string(status) + " to a refusal");
    trident::fuzz::require_refusal_line(err.str(), what);
    require(out.str().empty(), what + " writes a table for a refusal");
    return 0;
  }
  require(status == 0, what + " answers " + std::to_string(status) + ": " + err.str());
  require(err.str().empty(), what + " writes an error: " + err.str());
  if (parsed.value.help) {
    require(out.str() == trident::tonight_help, what + " writes more or less than its help");
    return 0;
  }
  check_output(out.str(), parsed.value, what);
  return 0;
}
