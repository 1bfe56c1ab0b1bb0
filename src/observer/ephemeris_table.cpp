/*
 * Formats ephemeris rows as text in two forms, an aligned table and comma-separated values, each
 * with its own notes, header and row function. The functions share no changing state and return
 * finished lines, leaving the writing to the caller. In both forms the header and the row are
 * built separately, Neptune's fields first and then a group for each moon, so they agree just as
 * long as both list the same fields in the same order. A column added, moved or widened has to
 * change in both.
 */
#include "observer/ephemeris_table.hpp"

#include "console/number_text.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"

namespace trident {

namespace {

// Column widths of the aligned table; each column is preceded by two blanks.
constexpr int jd_width = 14;
// Ten characters for YYYY-MM-DD and one for a sign: -0044-03-15 fills it.
constexpr int date_width = 11;
constexpr int ut_width = 5;
// Two digits, the point and six decimals: 30.123456 fills it.
constexpr int distance_width = 9;
// Set by the heading "pole PA", seven characters; an angle such as 359.99 needs six.
constexpr int pole_width = 7;
constexpr int mag_width = 6;
constexpr int offset_width = 8;
constexpr int separation_width = 7;
constexpr int angle_width = 6;
constexpr int side_width = 6;

// Titles and keys are matched to row.moons by position, so they must keep its order, Triton first,
// and its number of moons.
constexpr const char* moon_titles[] = {"Triton", "Nereid"};
constexpr const char* moon_keys[] = {"triton", "nereid"};

// Right-aligned, so that numbers with equal decimals line up on the point; the left-aligned
// columns add their two blanks themselves.
std::string column(const std::string& text, int width) {
  return "  " + pad_left(text, static_cast<std::size_t>(width));
}

// One moon's group, in the order of the names in ephemeris_table_header. The side is padded on the
// right so that the next moon's group starts in its place.
std::string moon_columns(const ObservedMoon& moon) {
  // The magnitude as the legend of the view writes it, rounded half up.
  std::string magnitude = format_using("##.##", moon.magnitude);
  return column(magnitude, mag_width) + column(fixed_text(moon.east, 2, 0), offset_width) +
         column(fixed_text(moon.north, 2, 0), offset_width) +
         column(fixed_text(moon.separation, 2, 0), separation_width) +
         column(fixed_text(moon.position_angle, 2, 0), angle_width) + "  " +
         pad_right(std::string(moon_side_text(moon.side)), side_width);
}

constexpr const char* j2000_note = "Offsets and position angles are measured from the J2000 north.";
constexpr const char* fallback_note =
    "Nereid outside 1850-2100 is from the view's theory, tens of arc-seconds off: its fitted "
    "theory holds from 1850 to 2100.";

}  // namespace

// The two notes are independent: the result has no line, one or two, and is empty when neither
// applies.
std::string ephemeris_table_notes(const TableNotes& notes) {
  std::string text;
  if (notes.frame == OffsetFrame::j2000) text += std::string(j2000_note) + "\n";
  if (notes.nereid_from_view_theory) text += std::string(fallback_note) + "\n";
  return text;
}

// The J2000 note is left out here because the comma-separated header carries the frame in its
// column names.
std::string ephemeris_csv_notes(const TableNotes& notes) {
  return notes.nereid_from_view_theory ? "# " + std::string(fallback_note) + "\n" : "";
}

std::string ephemeris_table_header() {
  // Comes to 56 characters, two blanks before each of the five columns included.
  const int neptune_width =
      2 + jd_width + 2 + date_width + 2 + ut_width + 2 + distance_width + 2 + pole_width;
  // Comes to 53 characters, so the first moon's group starts after 56 characters and the second's
  // after 109. A new moon column must be added to this sum, or the titles drift off their groups.
  const int moon_width = 2 + mag_width + 2 * (2 + offset_width) + 2 + separation_width + 2 +
                         angle_width + 2 + side_width;
  std::string titles = pad_right("", static_cast<std::size_t>(neptune_width));
  std::string names = column("JD", jd_width) + "  " + pad_right("date", date_width) + "  " +
                      pad_right("UT", ut_width) + column("dist AU", distance_width) +
                      column("pole PA", pole_width);
  for (const char* title : moon_titles) {
    titles += pad_right("  " + std::string(title), static_cast<std::size_t>(moon_width));
    names += column("mag", mag_width) + column("east\"", offset_width) +
             column("north\"", offset_width) + column("sep\"", separation_width) +
             column("PA", angle_width) + "  " + pad_right("side", side_width);
  }
  while (!titles.empty() && titles.back() == ' ') titles.pop_back();
  while (!names.empty() && names.back() == ' ') names.pop_back();
  return titles + "\n" + names + "\n";
}

// The date and UT come from the same Julian Day as the first column. Blanks are trimmed at the
// right end alone, so the alignment stays.
std::string ephemeris_table_line(const EphemerisRow& row) {
  const InstantLabel label = instant_label(row.times.jd_now);
  std::string line = column(fixed_text(row.times.jd_now, 5, 0), jd_width) + "  " +
                     pad_right(label.date, date_width) + "  " + pad_right(label.ut, ut_width) +
                     column(fixed_text(row.neptune.geo_distance, 6, 0), distance_width) +
                     column(fixed_text(row.pole_position_angle_deg, 2, 0), pole_width);
  for (const ObservedMoon& moon : row.moons) line += moon_columns(moon);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

// The suffix goes on the names of quantities that depend on the direction of north:
// triton_east_arcsec becomes triton_east_j2000_arcsec. Separation, magnitude, depth and side keep
// one name in both frames.
std::string ephemeris_csv_header(OffsetFrame frame) {
  const std::string f = frame == OffsetFrame::j2000 ? "_j2000" : "";
  std::string header = "jd,date,ut,t_centuries,distance_au,pole_position_angle" + f + "_deg";
  for (const char* key : moon_keys) {
    const std::string k = key;
    header += "," + k + "_mag," + k + "_east" + f + "_arcsec," + k + "_north" + f + "_arcsec," + k +
              "_separation_arcsec," + k + "_position_angle" + f + "_deg," + k + "_depth_radii," +
              k + "_side";
  }
  return header + "\n";
}

// Six fields for the instant and Neptune, then seven for each moon, 20 with two moons, in the
// header's order. Fields are joined without quoting, so no text in them may hold a comma.
std::string ephemeris_csv_line(const EphemerisRow& row) {
  const InstantLabel label = instant_label(row.times.jd_now);
  std::string line = shortest_text(row.times.jd_now) + "," + label.date + "," + label.ut + "," +
                     shortest_text(row.t_now) + "," + shortest_text(row.neptune.geo_distance) +
                     "," + shortest_text(row.pole_position_angle_deg);
  // Each field brings its comma in front, so the line ends without one. The depth appears in this
  // form but not in the aligned table.
  for (const ObservedMoon& moon : row.moons) {
    line += "," + shortest_text(moon.magnitude) + "," + shortest_text(moon.east) + "," +
            shortest_text(moon.north) + "," + shortest_text(moon.separation) + "," +
            shortest_text(moon.position_angle) + "," + shortest_text(moon.offset.depth) + "," +
            std::string(moon_side_text(moon.side));
  }
  return line + "\n";
}

}  // namespace trident
