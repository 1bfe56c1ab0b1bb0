#include "command_line/table_headers.hpp"

#include "command_line/elongations_table.hpp"
#include "command_line/ephemeris_table.hpp"
#include "command_line/site_option.hpp"
#include "moons/nereid_fitted.hpp"
#include "observer/number_format.hpp"
#include "observer/site_text.hpp"
#include "observer/sky_columns.hpp"

namespace trident {

namespace {

// The columns an elongation gains from a site.
constexpr const char* elongation_site_table_names = "  Nep alt  Sun alt";
constexpr const char* elongation_site_csv_names = ",neptune_altitude_deg,sun_altitude_deg";

// Whether any row of a table as a telescope shows it falls outside the
// fitted Nereid's span: the rows run one way, so the first and the last
// tell, each decided on the instant it shows as the moons' theories decide.
bool nereid_leaves_fitted_span(const EphemerisOptions& options) {
  if (!options.light_time || options.rows == 0) return false;
  const auto fitted = [&](std::int64_t index) {
    return in_nereid_fitted_span(moon_time_arguments(ephemeris_row_t(options, index)).jd_now);
  };
  return !fitted(0) || !fitted(options.rows - 1);
}

}  // namespace

std::string ephemeris_header(const EphemerisOptions& options) {
  const bool with_site = options.site.has_value();
  const TableNotes notes{options.frame, nereid_leaves_fitted_span(options)};
  if (options.csv) {
    return ephemeris_csv_notes(notes) +
           with_columns(ephemeris_csv_header(options.frame), sky_csv_names(with_site) + ",moons");
  }
  return (with_site ? "Seen from " + site_text(*options.site) + ".\n" : std::string()) +
         moons_shown_line(options.light_time) +
         ephemeris_table_notes(notes, ephemeris_table_width(options.columns, with_site)) +
         ephemeris_table_header(options.columns, with_site);
}

std::string elongations_header(const ElongationsOptions& options) {
  const bool with_site = options.site.has_value();
  if (options.csv) {
    return with_columns(elongations_csv_header(),
                        std::string(with_site ? elongation_site_csv_names : "") + ",moons");
  }
  std::string header =
      moons_shown_line(options.light_time) +
      with_columns(elongations_table_header(), with_site ? elongation_site_table_names : "");
  if (with_site) {
    header =
        "Seen from " + site_text(*options.site) +
        (options.dark_only
             ? "; only with Neptune above " + fixed_text(options.rules.min_altitude_deg, 1, 0) +
                   "° and the Sun below " + fixed_text(options.rules.sun_limit_deg, 1, 0) + "°"
             : std::string()) +
        ".\n" + header;
  }
  return header;
}

}  // namespace trident
