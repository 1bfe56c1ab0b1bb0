#pragma once
// The lines of the `trident ephemeris` table: aligned columns for a person,
// or comma-separated values for a program.

#include <string>

#include "observer/observed_moons.hpp"

namespace trident {

// What the lines above a table tell: the frame when it is J2000, and that
// Nereid is from the view's theory in rows outside its fitted theory's span.
struct TableNotes {
  OffsetFrame frame = OffsetFrame::of_date;
  bool nereid_from_view_theory = false;
};

// The notes above the aligned table, one line each, each ending in a line
// end; empty when there is nothing to tell.
std::string ephemeris_table_notes(const TableNotes& notes);
// The same above the comma-separated form, each line beginning with "# ";
// the frame is told by the column names instead.
std::string ephemeris_csv_notes(const TableNotes& notes);

// The two header lines of the aligned table, each ending in a line end.
std::string ephemeris_table_header();
// One row of the aligned table: JD to 1e-5 day, distance to 1e-6 AU, angles
// to 0.01°, offsets to 0.01", magnitudes as the view's legend shows them.
std::string ephemeris_table_line(const EphemerisRow& row);

// The header line of the comma-separated form; with J2000 offsets the names
// of the offset and angle columns say so (triton_east_j2000_arcsec).
std::string ephemeris_csv_header(OffsetFrame frame = OffsetFrame::of_date);
// One row of the comma-separated form, every number in its shortest exact form.
std::string ephemeris_csv_line(const EphemerisRow& row);

}  // namespace trident
