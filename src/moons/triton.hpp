#pragma once
// Triton: a circular retrograde orbit on a precessing reference plane.
//
// The theory: a circular orbit inclined 158.996° to a reference plane, its
// node on that plane advancing 0.57806° a Julian year (once in 623 years)
// from 151.401° and Triton moving 61.2588532° a day (a revolution of 5.8767
// days) from an argument of latitude of 200.913°, at the epoch 1950 January
// 1.0 (JD 2433282.5). The reference plane's pole circles a mean pole once in
// 663 years: α = 298.72° + 2.58° sin N − 0.04° sin 2N, δ = 42.63° − 1.90°
// cos N + 0.01° cos 2N on the Earth's equator, N = 359.28° + 54.308° T.
// The orbit's radius is moon_table's 480.68 plot units (14.35 of the disk's
// equatorial radii, 348 600 km). The position is turned once more by the
// fixed precession P(−0.5) (precession.hpp), as Nereid's is.
// Accuracy, against JPL's satellite ephemerides (tests/data/moons-jpl.csv,
// 1985–2034, and moons-jpl-wide.csv, 1900–2049): 2.6″ median and 3.1″ at
// worst at the instant itself, almost all of it the light time; one
// light-time earlier 0.25″ median and 0.37″ at worst, about half of which is
// the orbit's radius: Triton stands 1.7 % nearer to Neptune on the sky than
// in the reference. Tested over 1900–2049 only; the constants are held in
// single precision (see triton.cpp).

#include "geometry/vectors.hpp"

namespace trident {

// arctan(x / √(1 − x²)); ±pi/2 at ±1, and held there beyond.
double arc_sine(double x);
// pi/2 − arc_sine(x).
double arc_cosine(double x);

// A moon's position relative to Neptune's centre, equatorial, plot units.
struct MoonVector {
  Vec3 before_precession;
  Vec3 position;  // after P(−0.5)
};

// The angles that carry Triton's orbit from its reference plane onto the
// Earth's equator, radians (the eight-decimal pi throughout).
struct TritonAngles {
  double pole_argument = 0;  // N, argument of the motion of the reference pole
  double ref_pole_ra = 0;    // α_p, right ascension of the reference plane's pole
  double ref_pole_dec = 0;   // δ_p, its declination
  double ref_node = 0;       // N_L = pi/2 + α_p, the reference plane's node on the equator
  double ref_incl = 0;       // J = pi/2 − δ_p, the reference plane's inclination to the equator
  double node_on_ref = 0;    // Ω_L, the orbit's node on the reference plane
  double node_arc = 0;       // A, along the equator from the reference plane's node to the orbit's
  double orbit_node = 0;     // A + N_L, the orbit's node on the equator (not reduced)
  double orbit_incl = 0;     // the orbit's inclination to the equator, retrograde: pi/2 to pi
  double node_to_node =
      0;  // Δu, along the orbit from its node on the equator to its node on the reference plane
  double arg_latitude = 0;  // u, Triton's angle from the orbit's node on the equator, [0, two_pi)
};

// The angles at T = t_now (Julian centuries from J2000, for the pole) and
// triton_days (days from JD 2433282.5, for the node and the motion).
TritonAngles triton_angles(double t_now, double triton_days);

// Triton at T = t_now (Julian centuries from J2000) and triton_days
// (days from JD 2433282.5).
MoonVector triton_position(double t_now, double triton_days);

}  // namespace trident
