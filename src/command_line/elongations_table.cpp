/*
 * Writes one elongation as a line of text, in aligned columns or as comma-separated values, with a
 * header function for each form. Both forms take their figures from the elongation's row and from
 * what triton() returns, and their date and UT from instant_label on the same jd_now, so they name
 * the same instant. Nothing is kept between calls.
 */
#include "command_line/elongations_table.hpp"

#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"

namespace trident {

namespace {

// Column widths in characters, shared by the aligned header and line so that headings stay over
// their values. A JD such as 2460600.50000 takes 13 of its 14.
constexpr std::size_t jd_width = 14;
constexpr std::size_t date_width = 11;
constexpr std::size_t ut_width = 5;
constexpr std::size_t side_width = 4;
constexpr std::size_t separation_width = 7;
constexpr std::size_t angle_width = 6;
constexpr std::size_t offset_width = 8;

const char* side_letter(const Elongation& elongation) {
  return elongation.east ? "E" : "W";
}

}  // namespace

std::string elongations_table_header() {
  return table_column("JD", jd_width) + "  " + pad_right("date", date_width) + "  " +
         pad_right("UT", ut_width) + "  " + pad_right("side", side_width) +
         table_column("sep\"", separation_width) + table_column("PA", angle_width) +
         table_column("east\"", offset_width) + table_column("north\"", offset_width) + "\n";
}

std::string elongations_table_line(const Elongation& elongation) {
  const EphemerisRow& row = elongation.row;
  const ObservedMoon& triton = elongation.triton();
  const InstantLabel label = instant_label(row.times.jd_now);
  return table_column(fixed_text(row.times.jd_now, 5, 0), jd_width) + "  " +
         pad_right(label.date, date_width) + "  " + pad_right(label.ut, ut_width) + "  " +
         pad_right(side_letter(elongation), side_width) +
         table_column(fixed_text(triton.separation, 2, 0), separation_width) +
         table_column(fixed_angle_text(triton.position_angle, 2, 0), angle_width) +
         table_column(fixed_text(triton.east, 2, 0), offset_width) +
         table_column(fixed_text(triton.north, 2, 0), offset_width) + "\n";
}

std::string elongations_csv_header() {
  return "jd,date,ut,t_centuries,side,separation_arcsec,position_angle_deg,east_arcsec,"
         "north_arcsec,distance_au\n";
}

// The ten fields must stay in the order of elongations_csv_header, since nothing but position ties
// a value to its name. The last, distance_au, is Neptune's distance and not Triton's.
std::string elongations_csv_line(const Elongation& elongation) {
  const EphemerisRow& row = elongation.row;
  const ObservedMoon& triton = elongation.triton();
  const InstantLabel label = instant_label(row.times.jd_now);
  return shortest_text(row.times.jd_now) + "," + label.date + "," + label.ut + "," +
         shortest_text(row.t_now) + "," + side_letter(elongation) + "," +
         shortest_text(triton.separation) + "," + shortest_text(triton.position_angle) + "," +
         shortest_text(triton.east) + "," + shortest_text(triton.north) + "," +
         shortest_text(row.neptune.geo_distance) + "\n";
}

}  // namespace trident
