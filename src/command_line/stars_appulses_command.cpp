// `trident appulses`: the command around find_appulses, and its table.

#include <cstdlib>

#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/stars_appulses_options.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"
#include "stars/appulses.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

namespace {

// The header and the rows take their widths from these same constants, so a column changed here
// stays aligned in both; the CSV forms use none of them.
constexpr std::size_t jd_width = 14;
constexpr std::size_t date_width = 10;
constexpr std::size_t ut_width = 5;
constexpr std::size_t hip_width = 6;
constexpr std::size_t magnitude_width = 5;
constexpr std::size_t separation_width = 6;
constexpr std::size_t angle_width = 5;

// The proper name wins, then the designation; the result is empty when the star has neither.
std::string name_of(const StarCatalogue& catalogue, std::uint32_t star) {
  const std::string_view proper = star_name(catalogue, star, StarNameKind::proper);
  return std::string(proper.empty() ? star_name(catalogue, star, StarNameKind::designation)
                                    : proper);
}

std::string appulses_table_header() {
  return table_column("JD", jd_width) + table_column("date", date_width) +
         table_column("UT", ut_width) + table_column("HIP", hip_width) +
         table_column("V", magnitude_width) + table_column("sep\"", separation_width) +
         table_column("PA", angle_width) + "  name\n";
}

// The star is an index into the catalogue's stars, so the appulse must come from a search of this
// same catalogue. A HIP number of 0 means the star has none and shows as a dash. The name goes
// last and outside any column, so its length cannot shift the others.
std::string appulses_table_line(const StarCatalogue& catalogue, const Appulse& appulse) {
  const CatalogueStar& star = catalogue.stars[appulse.place.star];
  const InstantLabel label = instant_label(appulse.jd_ut);
  std::string line =
      table_column(fixed_text(appulse.jd_ut, 5, 0), jd_width) +
      table_column(label.date, date_width) + table_column(label.ut, ut_width) +
      table_column(star.hip == 0 ? std::string("-") : std::to_string(star.hip), hip_width) +
      table_column(fixed_text(star.magnitude, 2, 0), magnitude_width) +
      table_column(fixed_text(appulse.place.separation, 1, 0), separation_width) +
      table_column(fixed_angle_text(appulse.place.position_angle, 1, 0), angle_width);
  const std::string name = name_of(catalogue, appulse.place.star);
  if (!name.empty()) line += "  " + name;
  return line + "\n";
}

std::string appulses_csv_header() {
  return "jd,date,ut,hip,magnitude,separation_arcsec,position_angle_deg,east_arcsec,north_arcsec,"
         "name\n";
}

// A star without a HIP number leaves its field empty, where the table shows a dash, so the later
// columns keep their places. The fields must follow the order of appulses_csv_header; east and
// north appear here but not in the table.
std::string appulses_csv_line(const StarCatalogue& catalogue, const Appulse& appulse) {
  const CatalogueStar& star = catalogue.stars[appulse.place.star];
  const InstantLabel label = instant_label(appulse.jd_ut);
  return shortest_text(appulse.jd_ut) + "," + label.date + "," + label.ut + "," +
         (star.hip == 0 ? std::string() : std::to_string(star.hip)) + "," +
         shortest_text(star.magnitude) + "," + shortest_text(appulse.place.separation) + "," +
         shortest_text(appulse.place.position_angle) + "," + shortest_text(appulse.place.east) +
         "," + shortest_text(appulse.place.north) + "," + name_of(catalogue, appulse.place.star) +
         "\n";
}

}  // namespace

// Parses the arguments, loads the catalogue, writes the header and then lets the search write each
// row as it is found. An unreadable catalogue and a failed write each end the command with an
// error status.
int run_appulses_command(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
  constexpr const char* command = "trident appulses";
  const ParseResult<AppulsesOptions> parsed = parse_appulses_options(args);
  // A status here means that the command is already finished, by a refusal or by the help text;
  // the parsed options are used only after this test.
  if (const std::optional<int> status =
          refused_or_helped(parsed, command, appulses_help, out, err)) {
    return *status;
  }
  const AppulsesOptions& options = parsed.value;
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  if (!catalogue.ok()) {
    err << command << ": " << catalogue.error << "\n";
    return status_output_failed;
  }
  // The header goes out before the search begins, so an output that cannot be written ends the
  // command before any computing.
  if (!emit(out, options.csv ? appulses_csv_header() : appulses_table_header())) {
    return output_failed(err, command);
  }
  // Captured by reference, this keeps the outcome of the latest row for the exit status below. It
  // starts true, so a search that finds nothing still succeeds, with the header as its whole
  // output.
  bool written = true;
  find_appulses(catalogue.value, options.jd_start, options.jd_end, options.within_arcsec,
                options.limit_magnitude, [&](const Appulse& appulse) {
                  // The callback hands the outcome back to the search as well, so false reports
                  // there that a row could not be written.
                  written = emit(out, options.csv ? appulses_csv_line(catalogue.value, appulse)
                                                  : appulses_table_line(catalogue.value, appulse));
                  return written;
                });
  return written ? status_ok : output_failed(err, command);
}

}  // namespace trident
