// `trident stars`: the command around stars_near_neptune.

#include <cstdlib>

#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/stars_options.hpp"
#include "command_line/stars_table.hpp"
#include "observer/observed_moons.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"
#include "stars/star_places.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

constexpr double arcseconds_per_arcminute = 60;

}  // namespace

// Finds all the stars before writing anything, because the summary line above the table gives
// their number. The options and the catalogue must both be good before any sky is computed.
int run_stars_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident stars";
  const ParseResult<StarsOptions> parsed = parse_stars_options(args);
  if (const std::optional<int> status = refused_or_helped(parsed, command, stars_help, out, err)) {
    return *status;
  }
  const StarsOptions& options = parsed.value;
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  if (!catalogue.ok()) {
    err << command << ": " << catalogue.error << "\n";
    return status_output_failed;
  }
  const GeocentricSky sky = geocentric_sky(options.jd_at);
  // The options hold arc-minutes while the star places are measured in arc-seconds: the default
  // radius of 30 becomes 1800.
  const double radius_arcsec = options.radius_arcmin * arcseconds_per_arcminute;
  const std::vector<StarPlace> places =
      stars_near_neptune(catalogue.value, sky, radius_arcsec, options.limit_magnitude);
  // Triton as a telescope shows it, its light one light-time old.
  const double triton_magnitude = observe_instant(t_of_jd(options.jd_at), true).moons[0].magnitude;
  // The field is given as a diameter, so it is halved before it is compared with a separation: a
  // field of 20 arc-minutes reaches 600 arc-seconds from Neptune. Without one, the search radius
  // serves.
  const double field_radius_arcsec =
      options.field_arcmin ? *options.field_arcmin / 2 * arcseconds_per_arcminute : radius_arcsec;

  const StarsTableContext context{options.jd_at, options.radius_arcmin, options.limit_magnitude,
                                  triton_magnitude};
  // Only the table gets the summary line; CSV output starts directly with its header, so that a
  // reader of it finds the column names first.
  if (!emit(out, options.csv ? stars_csv_header()
                             : stars_summary_line(context, places.size()) + stars_table_header())) {
    return output_failed(err, command);
  }
  for (const StarPlace& place : places) {
    const double magnitude = catalogue.value.stars[place.star].magnitude;
    // Both limits are inclusive, and the star may be brighter or fainter: with Triton at 13.5,
    // stars from 11.5 to 15.5 inside the field are marked. Stars outside the field are still
    // listed, without the mark.
    const bool triton_like = place.separation <= field_radius_arcsec &&
                             std::abs(magnitude - triton_magnitude) <= triton_look_alike_magnitudes;
    const std::string line = options.csv ? stars_csv_line(catalogue.value, place, triton_like)
                                         : stars_table_line(catalogue.value, place, triton_like);
    if (!emit(out, line)) return output_failed(err, command);
  }
  return status_ok;
}

}  // namespace trident
