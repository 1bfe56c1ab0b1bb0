#pragma once
// The lines of the `trident elongations` table: aligned columns for a
// person, or comma-separated values for a program.

#include <string>

#include "observer/elongations.hpp"

namespace trident {

// The header line of the aligned table, ending in a line end.
std::string elongations_table_header();
// One elongation: JD to 1e-5 day, the date and UT, E or W, separation and
// offsets to 0.01", position angle to 0.01°.
std::string elongations_table_line(const Elongation& elongation);

std::string elongations_csv_header();
// Every number in its shortest exact form.
std::string elongations_csv_line(const Elongation& elongation);

}  // namespace trident
