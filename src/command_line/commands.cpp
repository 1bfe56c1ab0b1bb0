/*
 * Runs the ephemeris and the elongations commands: each reads its arguments, answers a refusal or
 * a help request, then writes a header and its rows one at a time. A failed write ends the work.
 * emit leaves the system's reason in errno and output_failed reads it, so nothing that could
 * change errno belongs between the two.
 */
#include "command_line/commands.hpp"

#include <cerrno>
#include <cstring>

#include "command_line/command_output.hpp"
#include "command_line/elongations_options.hpp"
#include "command_line/elongations_table.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_line/ephemeris_table.hpp"
#include "command_line/site_option.hpp"
#include "command_line/table_headers.hpp"
#include "observer/elongations.hpp"
#include "observer/number_format.hpp"
#include "observer/sky_columns.hpp"

namespace trident {

int run_ephemeris_command(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  constexpr const char* command = "trident ephemeris";
  const ParseResult<EphemerisOptions> parsed =
      parse_ephemeris_options(args, site_from_environment());
  if (const std::optional<int> status =
          refused_or_helped(parsed, command, ephemeris_help, out, err)) {
    return *status;
  }
  const EphemerisOptions& options = parsed.value;
  return write_ephemeris(options, out, err);
}

int write_ephemeris(const EphemerisOptions& options, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident ephemeris";
  const bool with_site = options.site.has_value();
  if (!emit(out, ephemeris_header(options))) return output_failed(err, command);
  const std::string moons = "," + moons_shown_key(options.light_time);
  // The step is handed over in days, so 6 hours become 0.25. The Moon is asked for with CSV in
  // every case, and with the table only when its columns show it.
  SkyColumnSource sky_source(options.site, options.step_hours / 24, options.rows,
                             options.csv || options.columns.shows_moon());
  std::string line;  // one buffer for every row
  for (std::int64_t index = 0; index < options.rows; ++index) {
    EphemerisRow row = observe_instant(ephemeris_row_t(options, index), options.light_time);
    // Turned before either format is written, so CSV and table give the same frame.
    if (options.frame == OffsetFrame::j2000) row = turned_to_j2000(row);
    const SkyColumns sky = sky_source.at(row.times.jd_now);
    line.clear();
    if (options.csv) {
      append_ephemeris_csv_values(line, row);
      append_sky_csv_values(line, sky, with_site);
      line += moons;
      line += '\n';
    } else {
      append_ephemeris_table_line(line, row, sky, options.columns, with_site);
    }
    if (!emit(out, line)) return output_failed(err, command);
  }
  return status_ok;
}

int run_elongations_command(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
  constexpr const char* command = "trident elongations";
  const ParseResult<ElongationsOptions> parsed =
      parse_elongations_options(args, site_from_environment());
  if (const std::optional<int> status =
          refused_or_helped(parsed, command, elongations_help, out, err)) {
    return *status;
  }
  const ElongationsOptions& options = parsed.value;
  const bool with_site = options.site.has_value();
  const std::string header = elongations_header(options);
  if (!emit(out, header)) return output_failed(err, command);
  const std::string moons = "," + moons_shown_key(options.light_time);
  bool written = true;
  // The search hands each elongation to this function, whose result says whether to go on. Rows
  // therefore appear as they are found.
  find_elongations(
      options.t_start, options.t_end, options.light_time, [&](const Elongation& elongation) {
        std::string more;
        if (with_site) {
          const SkyColumns sky =
              sky_columns_at(elongation.row.times.jd_now, options.site, /*with_moon=*/false);
          const double neptune = sky.neptune->apparent_altitude_deg;
          const double sun = sky.sun->altitude_deg;
          // Both limits count as observable: with a least altitude of 20 and a Sun limit of -12,
          // Neptune at exactly 20 and the Sun at exactly -12 pass.
          if (options.dark_only &&
              !(neptune >= options.rules.min_altitude_deg && sun <= options.rules.sun_limit_deg)) {
            // True, although nothing was written: a skipped elongation must not end the search.
            return true;
          }
          more = options.csv ? "," + shortest_text(neptune) + "," + shortest_text(sun)
                             : "  " + fixed_text(neptune, 2, 7) + "  " + fixed_text(sun, 2, 7);
        }
        // Kept in the outer variable as well as returned, because the exit status is chosen after
        // the search has ended.
        written =
            emit(out, options.csv ? with_columns(elongations_csv_line(elongation), more + moons)
                                  : with_columns(elongations_table_line(elongation), more));
        return written;
      });
  return written ? status_ok : output_failed(err, command);
}

}  // namespace trident
