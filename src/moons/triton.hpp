#pragma once
// Triton: a circular retrograde orbit on a precessing reference plane.

#include "geometry/vectors.hpp"

namespace trident {

// arctan(x / √(1 − x²)); ±pi/2 at exactly ±1.
double arc_sine(double x);
// pi/2 − arc_sine(x).
double arc_cosine(double x);

// A moon's position relative to Neptune's centre, equatorial, plot units.
struct MoonVector {
  Vec3 before_precession;
  Vec3 position;  // after P(−0.5)
};

// Triton at T = t_now (Julian centuries from J2000) and triton_days
// (days from JD 2433282.5).
MoonVector triton_position(double t_now, double triton_days);

}  // namespace trident
