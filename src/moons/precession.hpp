#pragma once
// General precession in equatorial coordinates (IAU 1976 angles).
//
// Source: the IAU 1976 precession, ζ, z and θ as cubics in T from the fixed
// epoch J2000 (Lieske, Lederle, Fricke and Morando 1977, "Expressions for
// the precession quantities based upon the IAU (1976) system of
// astronomical constants", Astron. Astrophys. 58, 1–16). Made for some
// centuries either side of J2000; its precession in longitude runs about
// 0.3″ a century faster than the IAU 2006 model's. The moons take it at the
// one fixed epoch T = −0.5 (1950) only.

#include "geometry/vectors.hpp"

namespace trident {

// P = R3(−z) · R2(θ) · R3(−ζ) for an epoch T in Julian centuries from J2000.
Mat3 precession_matrix(double t);

// A moon vector multiplied by P(−0.5), the same at every instant.
Vec3 precess_moon_vector(const Vec3& v);

}  // namespace trident
