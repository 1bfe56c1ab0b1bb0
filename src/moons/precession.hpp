#pragma once
// General precession in equatorial coordinates (IAU 1976 angles).

#include "geometry/vectors.hpp"

namespace trident {

// P = R3(−z) · R2(θ) · R3(−ζ) for an epoch T in Julian centuries from J2000.
Mat3 precession_matrix(double t);

// A moon vector multiplied by P(−0.5), the same at every instant.
Vec3 precess_moon_vector(const Vec3& v);

}  // namespace trident
