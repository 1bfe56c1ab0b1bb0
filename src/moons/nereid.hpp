#pragma once
// Nereid: an eccentric orbit with periodic terms on Neptune's orbital plane.

#include "moons/triton.hpp"

namespace trident {

// Nereid's arguments and osculating elements at one instant, radians unless
// stated. The orbit is referred to Neptune's orbital plane.
struct NereidElements {
  double theta = 0;         // θ, mean argument of pericentre, [0, two_pi)
  double lambda = 0;        // λ, the slow argument, [0, pi)
  double phi = 0;           // φ = 2 (ω₀ − λ), with ω₀ = θ
  double ecc = 0;           // e
  double node = 0;          // Ω, on the reference plane (not reduced)
  double arg_peri = 0;      // ω, from the node (not reduced)
  double mean_anomaly = 0;  // M, [0, two_pi)
  double ecc_anomaly = 0;   // E, from Kepler's equation
  double incl = 0;          // i, to the reference plane
};

// The elements at nereid_days (days from JD 2433680.5) and nereid_centuries
// (nereid_days / 36525).
NereidElements nereid_elements(double nereid_days, double nereid_centuries);

// Nereid at nereid_days (days from JD 2433680.5) and nereid_centuries
// (nereid_days / 36525). ω₀ of the periodic terms is θ of the same instant,
// so the position depends on the instant alone.
MoonVector nereid_position(double nereid_days, double nereid_centuries);

}  // namespace trident
