#pragma once
// The whole header of each observer table as the command writes it: which
// moons are shown, the site, then the column names, the sky's included.

#include <string>

#include "command_line/elongations_options.hpp"
#include "command_line/ephemeris_options.hpp"

namespace trident {

std::string ephemeris_header(const EphemerisOptions& options);
std::string elongations_header(const ElongationsOptions& options);

}  // namespace trident
