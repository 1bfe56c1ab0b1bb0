#pragma once
// The lines of the `trident stars` table: aligned columns for a person, or
// comma-separated values for a program.

#include <string>

#include "stars/star_catalogue.hpp"
#include "stars/star_places.hpp"

namespace trident {

// What the rows are measured against: the instant, the radius and limit
// asked for, and Triton's magnitude then.
struct StarsTableContext {
  double jd_ut = 0;
  double radius_arcmin = 0;
  double limit_magnitude = 0;
  double triton_magnitude = 0;
};

// The first line: the instant, the radius, the limit and Triton's magnitude.
std::string stars_summary_line(const StarsTableContext& context, std::size_t star_count);

// The header line of the aligned table, ending in a line end.
std::string stars_table_header();
// One star: HIP number, RA and Dec (J2000 frame, at the instant's epoch) in
// hours and degrees, V and B−V to 0.01, offsets and separation to 0.1″,
// position angle to 0.1°, T when it could be taken for Triton, its name.
std::string stars_table_line(const StarCatalogue& catalogue, const StarPlace& place,
                             bool triton_like);

std::string stars_csv_header();
// Every number in its shortest exact form.
std::string stars_csv_line(const StarCatalogue& catalogue, const StarPlace& place,
                           bool triton_like);

}  // namespace trident
