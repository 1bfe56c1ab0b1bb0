#pragma once
// Nereid: an eccentric orbit with periodic terms on Neptune's orbital plane.
//
// The theory: mean elements at the epoch 1951 February 3.0 (JD 2433680.5)
// with secular rates and periodic terms in 2θ, 4θ and 6θ (θ the mean
// argument of pericentre, 282.9° + 2.68° a century), in 2λ (λ the slow
// argument that turns once in Neptune's 165-year revolution: 2λ = 107.4° +
// 0.01196° a day) and in φ = 2 (θ − λ). The mean values are
// e = 0.74515, i = 10.041°, Ω = 329.3° − 2.4° a century and M = 358.91° +
// 0.999552° a day (a revolution of 360.16 days); the terms are in nereid.cpp.
// The reference plane is Neptune's orbital plane, node 3.522° and
// inclination 22.313° on the Earth's equator. The semi-major axis is
// moon_table's 7470.43 plot units (223.0 of the disk's equatorial radii,
// 5.418 million km). The position is turned once more by the fixed
// precession P(−0.5) (precession.hpp), as Triton's is.
// Accuracy, against JPL's satellite ephemerides (tests/data/moons-jpl.csv,
// 1985–2034, and moons-jpl-wide.csv, 1900–2049): 30″ median and 68″ at
// worst, with or without the light time, enough to put Nereid on the wrong
// side of Neptune; the observer tools take the fitted theory instead
// (nereid_fitted.hpp) from 1850 to 2100. Tested over 1900–2049 only; the
// constants are held in single precision.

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
