#pragma once
// The lines of the `trident ephemeris` table: aligned columns for a person,
// or comma-separated values for a program.

#include <string>

#include "observer/observed_moons.hpp"

namespace trident {

// The two header lines of the aligned table, each ending in a line end.
std::string ephemeris_table_header();
// One row of the aligned table: JD to 1e-5 day, distance to 1e-6 AU, angles
// to 0.01°, offsets to 0.01", magnitudes as the view's legend shows them.
std::string ephemeris_table_line(const EphemerisRow& row);

// The header line of the comma-separated form.
std::string ephemeris_csv_header();
// One row of the comma-separated form, every number in its shortest exact form.
std::string ephemeris_csv_line(const EphemerisRow& row);

}  // namespace trident
