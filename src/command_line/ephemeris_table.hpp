#pragma once
// The lines of the `trident ephemeris` table: aligned columns for a person,
// or comma-separated values for a program.

#include <cstddef>
#include <string>

#include "command_line/table_columns.hpp"
#include "observer/observed_moons.hpp"
#include "observer/sky_columns.hpp"

namespace trident {

// What the lines above a table tell: the frame when it is J2000, and that
// Nereid is from the view's theory in rows outside its fitted theory's span.
struct TableNotes {
  OffsetFrame frame = OffsetFrame::of_date;
  bool nereid_from_view_theory = false;
};

// The notes above the aligned table, each ending in a line end; empty when
// there is nothing to tell. A note wider than the table's `width` takes
// two lines.
std::string ephemeris_table_notes(const TableNotes& notes, std::size_t width);
// The same above the comma-separated form, each line beginning with "# ";
// the frame is told by the column names instead.
std::string ephemeris_csv_notes(const TableNotes& notes);

// The header lines of the aligned table with the chosen columns, each
// ending in a line end: the moons' names over their first columns (left out
// when no moon's column is chosen), then the columns' names. The site's
// columns are shown only `with_site`.
std::string ephemeris_table_header(const ColumnChoice& choice, bool with_site);
// One row of the aligned table: JD to 1e-5 day, distance to 1e-6 AU, angles
// to 0.01°, offsets to 0.01", magnitudes as the view's legend shows them,
// and the sky's columns from `sky` ("-" where it has none).
std::string ephemeris_table_line(const EphemerisRow& row, const SkyColumns& sky,
                                 const ColumnChoice& choice, bool with_site);
// The same appended to `line`, for a table that writes its rows from one buffer.
void append_ephemeris_table_line(std::string& line, const EphemerisRow& row, const SkyColumns& sky,
                                 const ColumnChoice& choice, bool with_site);
// The characters of the table's widest row.
std::size_t ephemeris_table_width(const ColumnChoice& choice, bool with_site);

// The header line of the comma-separated form; with J2000 offsets the names
// of the offset and angle columns say so (triton_east_j2000_arcsec).
std::string ephemeris_csv_header(OffsetFrame frame = OffsetFrame::of_date);
// One row of the comma-separated form, every number in its shortest exact form.
std::string ephemeris_csv_line(const EphemerisRow& row);
// Its values, without the line end, appended to `line`.
void append_ephemeris_csv_values(std::string& line, const EphemerisRow& row);

}  // namespace trident
