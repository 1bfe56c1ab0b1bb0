#pragma once
// Nereid: an eccentric orbit with periodic terms on Neptune's orbital plane.

#include "moons/triton.hpp"

namespace trident {

// Nereid at nereid_days (days from JD 2433680.5) and nereid_centuries
// (nereid_days / 36525). ω₀ of the periodic terms is θ of the same instant,
// so the position depends on the instant alone.
MoonVector nereid_position(double nereid_days, double nereid_centuries);

}  // namespace trident
