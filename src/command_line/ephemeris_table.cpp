#include "command_line/ephemeris_table.hpp"

#include "console/number_text.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"

namespace trident {

namespace {

// Column widths of the aligned table; each column is preceded by two blanks.
constexpr int jd_width = 14;
constexpr int date_width = 11;
constexpr int ut_width = 5;
constexpr int distance_width = 9;
constexpr int pole_width = 7;
constexpr int mag_width = 6;
constexpr int offset_width = 8;
constexpr int separation_width = 7;
constexpr int angle_width = 6;
constexpr int side_width = 6;

constexpr const char* moon_titles[] = {"Triton", "Nereid"};
constexpr const char* moon_keys[] = {"triton", "nereid"};

// Each column of a row is preceded by two blanks.
void append_fixed_column(std::string& line, double value, int decimals, int width) {
  line += "  ";
  append_fixed(line, value, decimals, static_cast<std::size_t>(width));
}

void append_moon_columns(std::string& line, const ObservedMoon& moon) {
  // The magnitude as the legend of the view writes it, rounded half up.
  line += "  ";
  const std::size_t magnitude_at = line.size();
  append_magnitude(line, moon.magnitude);
  const std::size_t written = line.size() - magnitude_at;
  const auto width = static_cast<std::size_t>(mag_width);
  if (written < width) line.insert(magnitude_at, width - written, ' ');
  append_fixed_column(line, moon.east, 2, offset_width);
  append_fixed_column(line, moon.north, 2, offset_width);
  append_fixed_column(line, moon.separation, 2, separation_width);
  append_fixed_column(line, moon.position_angle, 2, angle_width);
  line += "  ";
  append_padded_right(line, moon_side_text(moon.side), side_width);
}

constexpr const char* j2000_note = "Offsets and position angles are measured from the J2000 north.";
constexpr const char* fallback_note =
    "Nereid outside 1850-2100 is from the view's theory, tens of arc-seconds off: its fitted "
    "theory holds from 1850 to 2100.";

}  // namespace

std::string ephemeris_table_notes(const TableNotes& notes) {
  std::string text;
  if (notes.frame == OffsetFrame::j2000) text += std::string(j2000_note) + "\n";
  if (notes.nereid_from_view_theory) text += std::string(fallback_note) + "\n";
  return text;
}

std::string ephemeris_csv_notes(const TableNotes& notes) {
  return notes.nereid_from_view_theory ? "# " + std::string(fallback_note) + "\n" : "";
}

std::string ephemeris_table_header() {
  const int neptune_width =
      2 + jd_width + 2 + date_width + 2 + ut_width + 2 + distance_width + 2 + pole_width;
  const int moon_width = 2 + mag_width + 2 * (2 + offset_width) + 2 + separation_width + 2 +
                         angle_width + 2 + side_width;
  std::string titles = pad_right("", static_cast<std::size_t>(neptune_width));
  std::string names = table_column("JD", jd_width) + "  " + pad_right("date", date_width) + "  " +
                      pad_right("UT", ut_width) + table_column("dist AU", distance_width) +
                      table_column("pole PA", pole_width);
  for (const char* title : moon_titles) {
    titles += pad_right("  " + std::string(title), static_cast<std::size_t>(moon_width));
    names += table_column("mag", mag_width) + table_column("east\"", offset_width) +
             table_column("north\"", offset_width) + table_column("sep\"", separation_width) +
             table_column("PA", angle_width) + "  " + pad_right("side", side_width);
  }
  while (!titles.empty() && titles.back() == ' ') titles.pop_back();
  while (!names.empty() && names.back() == ' ') names.pop_back();
  return titles + "\n" + names + "\n";
}

std::string ephemeris_table_line(const EphemerisRow& row) {
  const InstantLabel label = instant_label(row.times.jd_now);
  std::string line;
  line.reserve(192);
  append_fixed_column(line, row.times.jd_now, 5, jd_width);
  line += "  ";
  append_padded_right(line, label.date, date_width);
  line += "  ";
  append_padded_right(line, label.ut, ut_width);
  append_fixed_column(line, row.neptune.geo_distance, 6, distance_width);
  append_fixed_column(line, row.pole_position_angle_deg, 2, pole_width);
  for (const ObservedMoon& moon : row.moons) append_moon_columns(line, moon);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line += '\n';
  return line;
}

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

std::string ephemeris_csv_line(const EphemerisRow& row) {
  const InstantLabel label = instant_label(row.times.jd_now);
  std::string line;
  line.reserve(320);
  append_shortest(line, row.times.jd_now);
  line += ',';
  line += label.date;
  line += ',';
  line += label.ut;
  for (const double value : {row.t_now, row.neptune.geo_distance, row.pole_position_angle_deg}) {
    line += ',';
    append_shortest(line, value);
  }
  for (const ObservedMoon& moon : row.moons) {
    for (const double value : {moon.magnitude, moon.east, moon.north, moon.separation,
                               moon.position_angle, moon.offset.depth}) {
      line += ',';
      append_shortest(line, value);
    }
    line += ',';
    line += moon_side_text(moon.side);
  }
  line += '\n';
  return line;
}

}  // namespace trident
