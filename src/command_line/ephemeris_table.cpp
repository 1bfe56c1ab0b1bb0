#include "command_line/ephemeris_table.hpp"

#include <optional>

#include "base/decimal_text.hpp"
#include "console/number_text.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"

namespace trident {

namespace {

using Column = EphemerisColumn;

// How a column of the aligned table is written: two blanks, then its text
// in `width` characters, right-aligned but for the date, the UT and a
// moon's side; the heading above it likewise.
struct ColumnLayout {
  const char* heading;
  std::size_t width;
  bool left_aligned = false;
};

// In the order of EphemerisColumn. The widths hold each column's widest
// value: a date of a negative year, Nereid's offsets of some 460", "behind"
// and "hidden".
constexpr ColumnLayout column_layouts[ephemeris_column_count] = {
    // The instant and Neptune's distance and pole.
    {"JD", 14},
    {"date", 11, true},
    {"UT", 5, true},
    {"dist AU", 9},
    {"pole PA", 7},
    // Triton.
    {"mag", 6},
    {"east\"", 8},
    {"north\"", 8},
    {"sep\"", 7},
    {"PA", 6},
    {"side", 6, true},
    // Nereid.
    {"mag", 6},
    {"east\"", 8},
    {"north\"", 8},
    {"sep\"", 7},
    {"PA", 6},
    {"side", 6, true},
    // Neptune in the sky, then from the site.
    {"RA date", 10},
    {"Dec date", 9},
    {"RA J2000", 10},
    {"Dec J2000", 9},
    {"mag", 4},
    {"diam\"", 5},
    {"Moon alt", 8},
    {"lit", 4},
    {"Moon-Nep", 8},
    {"alt", 6},
    {"az", 6},
    {"airmass", 7},
    {"Sun alt", 7},
};

constexpr const char* moon_titles[] = {"Triton", "Nereid"};
constexpr const char* moon_keys[] = {"triton", "nereid"};

// Each moon's six columns, from its magnitude to its side.
constexpr Column moon_first_columns[] = {Column::triton_mag, Column::nereid_mag};
constexpr int moon_column_count = 6;

int index_of(Column column) {
  return static_cast<int>(column);
}

const ColumnLayout& layout_of(Column column) {
  return column_layouts[index_of(column)];
}

// The moon whose column this is (0 Triton, 1 Nereid), or -1 for Neptune's
// and the sky's.
int moon_of(Column column) {
  for (int moon = 0; moon < 2; ++moon) {
    const int first = index_of(moon_first_columns[moon]);
    if (index_of(column) >= first && index_of(column) < first + moon_column_count) return moon;
  }
  return -1;
}

bool is_site_column(Column column) {
  return index_of(column) >= index_of(Column::moon_altitude);
}

bool is_moon_column(Column column) {
  return column == Column::moon_altitude || column == Column::moon_lit ||
         column == Column::moon_distance;
}

// The columns a table writes: those chosen, the site's only with a site.
template <class Write>
void for_each_column(const ColumnChoice& choice, bool with_site, Write write) {
  for (int i = 0; i < ephemeris_column_count; ++i) {
    const auto column = static_cast<Column>(i);
    if (choice.shows(column) && (with_site || !is_site_column(column))) write(column);
  }
}

void append_text(std::string& line, std::string_view text, const ColumnLayout& layout) {
  line += "  ";
  if (layout.left_aligned) {
    append_padded_right(line, text, layout.width);
  } else {
    append_padded_left(line, text, layout.width);
  }
}

void append_fixed_column(std::string& line, double value, int decimals,
                         const ColumnLayout& layout) {
  line += "  ";
  append_fixed(line, value, decimals, layout.width);
}

void append_fixed_angle_column(std::string& line, double degrees, int decimals,
                               const ColumnLayout& layout) {
  line += "  ";
  append_fixed_angle(line, degrees, decimals, layout.width);
}

// A column of `moon`'s; `kind` is Triton's column of the same kind.
void append_moon_column(std::string& line, const ObservedMoon& moon, Column kind,
                        const ColumnLayout& layout) {
  switch (kind) {
    case Column::triton_mag: {
      // The magnitude as the legend of the view writes it, rounded half up.
      std::string magnitude;
      append_magnitude(magnitude, moon.magnitude);
      return append_text(line, magnitude, layout);
    }
    case Column::triton_east:
      return append_fixed_column(line, moon.east, 2, layout);
    case Column::triton_north:
      return append_fixed_column(line, moon.north, 2, layout);
    case Column::triton_separation:
      return append_fixed_column(line, moon.separation, 2, layout);
    case Column::triton_angle:
      return append_fixed_angle_column(line, moon.position_angle, 2, layout);
    default:  // the side
      return append_text(line, moon_side_text(moon.side), layout);
  }
}

// A column of Neptune's place in the sky, or "-" where the sky's span ends
// (and for the airmass of a Neptune below the horizon).
void append_sky_column(std::string& line, Column column, const SkyColumns& sky,
                       const ColumnLayout& layout) {
  const bool on_horizon = is_site_column(column);
  if (!sky.place || (on_horizon && !(sky.neptune && sky.sun)) ||
      (is_moon_column(column) && !sky.moon)) {
    append_text(line, "-", layout);
    return;
  }
  const NeptunePlace& n = *sky.place;
  switch (column) {
    case Column::ra_of_date:
      return append_text(line, hours_text(n.ra_apparent_deg), layout);
    case Column::dec_of_date:
      return append_text(line, degrees_sexagesimal_text(n.dec_apparent_deg), layout);
    case Column::ra_j2000:
      return append_text(line, hours_text(n.ra_j2000_deg), layout);
    case Column::dec_j2000:
      return append_text(line, degrees_sexagesimal_text(n.dec_j2000_deg), layout);
    case Column::neptune_mag:
      return append_fixed_column(line, n.magnitude_v, 1, layout);
    case Column::diameter:
      return append_fixed_column(line, n.diameter_arcsec, 2, layout);
    case Column::altitude:
      return append_fixed_column(line, sky.neptune->apparent_altitude_deg, 2, layout);
    case Column::azimuth:
      return append_fixed_angle_column(line, sky.neptune->azimuth_deg, 2, layout);
    case Column::airmass: {
      const std::optional<double> mass = airmass(sky.neptune->apparent_altitude_deg);
      if (!mass) return append_text(line, "-", layout);
      return append_fixed_column(line, *mass, 3, layout);
    }
    case Column::moon_altitude:
      return append_fixed_column(line, sky.moon->horizon.apparent_altitude_deg, 2, layout);
    case Column::moon_lit:
      return append_fixed_column(line, sky.moon->fraction_lit, 2, layout);
    case Column::moon_distance:
      return append_fixed_column(line, sky.moon->neptune_distance_deg, 2, layout);
    default:  // the Sun's altitude
      return append_fixed_column(line, sky.sun->altitude_deg, 2, layout);
  }
}

void trim_right(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Nereid's note in its two halves: on one line above a table as wide as it,
// on two above a narrower one.
constexpr const char* fallback_note_first =
    "Nereid outside 1850-2100 is from the view's theory, tens of arc-seconds off:";
constexpr const char* fallback_note_second = "its fitted theory holds from 1850 to 2100.";
constexpr const char* j2000_note = "Offsets and position angles are measured from the J2000 north.";

std::string fallback_note() {
  return std::string(fallback_note_first) + " " + fallback_note_second;
}

}  // namespace

std::string ephemeris_table_notes(const TableNotes& notes, std::size_t width) {
  std::string text;
  if (notes.frame == OffsetFrame::j2000) text += std::string(j2000_note) + "\n";
  if (notes.nereid_from_view_theory) {
    const std::string note = fallback_note();
    text += note.size() <= width
                ? note + "\n"
                : std::string(fallback_note_first) + "\n" + fallback_note_second + "\n";
  }
  return text;
}

std::string ephemeris_csv_notes(const TableNotes& notes) {
  return notes.nereid_from_view_theory ? "# " + fallback_note() + "\n" : "";
}

std::size_t ephemeris_table_width(const ColumnChoice& choice, bool with_site) {
  std::size_t width = 0;
  for_each_column(choice, with_site, [&](Column column) { width += 2 + layout_of(column).width; });
  return width;
}

std::string ephemeris_table_header(const ColumnChoice& choice, bool with_site) {
  std::string titles;
  std::string names;
  int titled_moon = -1;
  for_each_column(choice, with_site, [&](Column column) {
    const int moon = moon_of(column);
    if (moon >= 0 && moon != titled_moon) {
      // The moon's name over its first column's text.
      if (titles.size() < names.size()) titles.append(names.size() - titles.size(), ' ');
      titles += "  " + std::string(moon_titles[moon]);
      titled_moon = moon;
    }
    append_text(names, layout_of(column).heading, layout_of(column));
  });
  trim_right(names);
  return (titles.empty() ? "" : titles + "\n") + names + "\n";
}

std::string ephemeris_table_line(const EphemerisRow& row, const SkyColumns& sky,
                                 const ColumnChoice& choice, bool with_site) {
  std::string line;
  line.reserve(256);
  append_ephemeris_table_line(line, row, sky, choice, with_site);
  return line;
}

void append_ephemeris_table_line(std::string& line, const EphemerisRow& row, const SkyColumns& sky,
                                 const ColumnChoice& choice, bool with_site) {
  const std::size_t start = line.size();
  const InstantLabel label = instant_label(row.times.jd_now);
  for_each_column(choice, with_site, [&](Column column) {
    const ColumnLayout& layout = layout_of(column);
    const int moon = moon_of(column);
    if (moon >= 0) {
      const int kind =
          index_of(Column::triton_mag) + index_of(column) - index_of(moon_first_columns[moon]);
      append_moon_column(line, row.moons[static_cast<std::size_t>(moon)], static_cast<Column>(kind),
                         layout);
      return;
    }
    switch (column) {
      case Column::jd:
        return append_fixed_column(line, row.times.jd_now, 5, layout);
      case Column::date:
        return append_text(line, label.date, layout);
      case Column::ut:
        return append_text(line, label.ut, layout);
      case Column::distance:
        return append_fixed_column(line, row.neptune.geo_distance, 6, layout);
      case Column::pole_angle:
        return append_fixed_angle_column(line, row.pole_position_angle_deg, 2, layout);
      default:
        return append_sky_column(line, column, sky, layout);
    }
  });
  // The blanks after the last column, and only those.
  std::size_t end = line.size();
  while (end > start && line[end - 1] == ' ') --end;
  line.resize(end);
  line += '\n';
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
  std::string line;
  line.reserve(320);
  append_ephemeris_csv_values(line, row);
  line += '\n';
  return line;
}

void append_ephemeris_csv_values(std::string& line, const EphemerisRow& row) {
  const InstantLabel label = instant_label(row.times.jd_now);
  // Sixteen numbers and a comma before each, the texts, and the last
  // number's room.
  constexpr std::size_t numbers = 16;
  constexpr std::size_t side_length = 6;  // "behind", "hidden"
  LineCursor cursor(line, numbers * (shortest_text_length_max + 1) + label.date.size() +
                              label.ut.size() + 2 * (side_length + 1) + 2 + shortest_text_room);
  cursor.put_shortest(row.times.jd_now);
  cursor.put(',');
  cursor.put(label.date);
  cursor.put(',');
  cursor.put(label.ut);
  for (const double value : {row.t_now, row.neptune.geo_distance, row.pole_position_angle_deg}) {
    cursor.put(',');
    cursor.put_shortest(value);
  }
  for (const ObservedMoon& moon : row.moons) {
    for (const double value : {moon.magnitude, moon.east, moon.north, moon.separation,
                               moon.position_angle, moon.offset.depth}) {
      cursor.put(',');
      cursor.put_shortest(value);
    }
    cursor.put(',');
    cursor.put(moon_side_text(moon.side));
  }
  cursor.done();
}

}  // namespace trident
