#pragma once
// What `trident ephemeris` is asked for, read from its command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "command_line/command_doc.hpp"
#include "command_line/table_columns.hpp"
#include "observer/observed_moons.hpp"
#include "sky/horizon.hpp"
#include "time/julian_day.hpp"  // hours_per_century
#include "time/system_clock.hpp"

namespace trident {

// More rows than this are refused: at one row a minute it is 19 years, and
// a mistyped count would otherwise run for days.
inline constexpr std::int64_t max_ephemeris_rows = 10'000'000;

struct EphemerisOptions {
  double t_start = 0;     // the first row, Julian centuries from JD 2451545.0
  double step_hours = 1;  // between rows; negative runs back in time
  std::int64_t rows = 0;  // how many rows, from --count or from --end
  bool csv = false;
  bool light_time = true;  // the moons as a telescope shows them; --geometric for the instant
  // --frame: date (the default) or j2000.
  OffsetFrame frame = OffsetFrame::of_date;
  std::optional<Site> site;  // --site or TRIDENT_SITE: altitudes and azimuths from it
  ColumnChoice columns;      // --columns: the aligned table's (the CSV has every column)
  bool help = false;         // only the help text is wanted; nothing else is set
};

// The options, or one line naming what was wrong (without the command's
// name in front). `site_environment` is TRIDENT_SITE's value, null when unset.
ParseResult<EphemerisOptions> parse_ephemeris_options(const std::vector<std::string>& args,
                                                      const char* site_environment = nullptr,
                                                      double jd_clock = jd_of_system_clock());

// T of row `index` (from 0): the start plus index steps, taken in one
// product so that no error builds up along a long table.
double ephemeris_row_t(const EphemerisOptions& options, std::int64_t index);

// What the command is and its options, for --help, the manual page and
// the shell's completion; ephemeris_help is its --help text.
extern const CommandDoc ephemeris_doc;
extern const std::string ephemeris_help;

}  // namespace trident
