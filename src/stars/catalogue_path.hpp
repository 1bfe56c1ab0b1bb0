#pragma once
// Where the program finds the band catalogue at run time.

#include <string>

#include "base/program_path.hpp"  // running_executable_path

namespace trident {

// The catalogue's path: the value of TRIDENT_STARS when it is set and not
// empty (`environment_value`, null when unset); else the file that the
// install puts beside the program, ../share/trident/neptune-band.stars from
// the folder of `executable_path`, when it exists; else data/stars of the
// source tree the program was built from.
std::string star_catalogue_path(const char* environment_value, const std::string& executable_path);

}  // namespace trident
