/*
 * Builds the text of the star list as strings that the caller writes out: a summary line, then
 * either an aligned table or comma-separated values. Each form has a header function and a row
 * function that must list the same columns in the same order, since nothing but the order ties a
 * value to its title. A row joins a computed place to its catalogue entry through the star's index
 * in the place. Nothing is kept between calls.
 */
#include "command_line/stars_table.hpp"

#include <cstdio>

#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"
#include "observer/sky_columns.hpp"

namespace trident {

namespace {

// Header and rows both take their widths from these constants, so a change here moves a title and
// its values together. V and B-V share one width, as do the two offsets and the separation.
constexpr std::size_t hip_width = 6;
constexpr std::size_t ra_width = 10;
constexpr std::size_t dec_width = 9;
constexpr std::size_t magnitude_width = 5;
constexpr std::size_t offset_width = 7;
constexpr std::size_t angle_width = 5;
constexpr std::size_t mark_width = 1;

// A HIP number of 0 means the star has none. The aligned table shows a dash for it, while the CSV
// row leaves the field empty.
std::string hip_text(const CatalogueStar& star) {
  return star.hip == 0 ? std::string("-") : std::to_string(star.hip);
}

// The proper name when the star has one, else its designation.
std::string name_of(const StarCatalogue& catalogue, std::uint32_t star) {
  // The result can still be empty when the star has neither name, which the table row allows for.
  const std::string_view proper = star_name(catalogue, star, StarNameKind::proper);
  return std::string(proper.empty() ? star_name(catalogue, star, StarNameKind::designation)
                                    : proper);
}

}  // namespace

// Only a count of exactly 1 takes the singular: "0 stars", "1 star", "2 stars".
std::string stars_summary_line(const StarsTableContext& context, std::size_t star_count) {
  const InstantLabel label = instant_label(context.jd_ut);
  return std::to_string(star_count) + (star_count == 1 ? " star" : " stars") + " within " +
         shortest_text(context.radius_arcmin) + "' of Neptune to magnitude " +
         fixed_text(context.limit_magnitude, 1, 0) + " at " + label.date + " " + label.ut +
         " UT; Triton is at magnitude " + fixed_text(context.triton_magnitude, 1, 0) + ".\n";
}

std::string stars_table_header() {
  return table_column("HIP", hip_width) + table_column("RA J2000", ra_width) +
         table_column("Dec J2000", dec_width) + table_column("V", magnitude_width) +
         table_column("B-V", magnitude_width) + table_column("east\"", offset_width) +
         table_column("north\"", offset_width) + table_column("sep\"", offset_width) +
         table_column("PA", angle_width) + table_column("T", mark_width) + "  name\n";
}

std::string stars_table_line(const StarCatalogue& catalogue, const StarPlace& place,
                             bool triton_like) {
  // The place must have been computed from this same catalogue, because its star index is used
  // directly.
  const CatalogueStar& star = catalogue.stars[place.star];
  std::string line = table_column(hip_text(star), hip_width) +
                     table_column(hours_text(place.ra_epoch_deg), ra_width) +
                     table_column(degrees_sexagesimal_text(place.dec_epoch_deg), dec_width) +
                     table_column(fixed_text(star.magnitude, 2, 0), magnitude_width) +
                     table_column(fixed_text(star.b_minus_v, 2, 0), magnitude_width) +
                     table_column(fixed_text(place.east, 1, 0), offset_width) +
                     table_column(fixed_text(place.north, 1, 0), offset_width) +
                     table_column(fixed_text(place.separation, 1, 0), offset_width) +
                     table_column(fixed_angle_text(place.position_angle, 1, 0), angle_width) +
                     table_column(triton_like ? "T" : "", mark_width);
  const std::string name = name_of(catalogue, place.star);
  if (!name.empty()) line += "  " + name;
  // No blanks at the end of a row without a mark or a name.
  line.erase(line.find_last_not_of(' ') + 1);
  // The line end goes on after the trim: added earlier, it would be the last non-blank character
  // and the blanks before it would stay.
  return line + "\n";
}

// Twelve names, matched one for one by the fields of stars_csv_line; a new column has to go into
// both at the same position.
std::string stars_csv_header() {
  return "hip,ra_deg,dec_deg,magnitude,magnitude_band,b_minus_v,east_arcsec,north_arcsec,"
         "separation_arcsec,position_angle_deg,triton_like,name\n";
}

// The band field tells a VT magnitude from a V one, and the Triton mark becomes 1 or 0.
std::string stars_csv_line(const StarCatalogue& catalogue, const StarPlace& place,
                           bool triton_like) {
  const CatalogueStar& star = catalogue.stars[place.star];
  // Names hold no commas or quotes.
  return (star.hip == 0 ? std::string() : std::to_string(star.hip)) + "," +
         shortest_text(place.ra_epoch_deg) + "," + shortest_text(place.dec_epoch_deg) + "," +
         shortest_text(star.magnitude) + "," + (star.magnitude_is_vt ? "VT" : "V") + "," +
         shortest_text(star.b_minus_v) + "," + shortest_text(place.east) + "," +
         shortest_text(place.north) + "," + shortest_text(place.separation) + "," +
         shortest_text(place.position_angle) + "," + (triton_like ? "1" : "0") + "," +
         name_of(catalogue, place.star) + "\n";
}

}  // namespace trident
