#pragma once
// Triton: a circular retrograde orbit on a precessing reference plane.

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
