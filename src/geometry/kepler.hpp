#pragma once
// Kepler's equation and the position in an orbit plane.

#include "geometry/vectors.hpp"

namespace trident {

// Eccentric anomaly E of E − e sin E = M by Newton's method: the iterate
// before the first correction below 1e-9, at most 51 iterations; E = M for
// e = 0. M is not reduced to one turn.
double solve_kepler(double mean_anomaly, double ecc);

// The orientation of an orbit in the frame of its elements, radians.
struct OrbitOrientation {
  double arg_peri = 0;  // ω
  double node = 0;      // Ω
  double incl = 0;      // i
};

struct OrbitPosition {
  Vec3 in_plane;  // (a (cos E − e), a sin E √(1 − e²), 0), x toward pericentre
  Vec3 position;  // in_plane turned by the orbit matrix into the elements' frame
};

OrbitPosition orbit_position(double ecc_anomaly, double ecc, double semi_major,
                             const OrbitOrientation& orientation);

// A vector turned by the orbit matrix of an orientation.
Vec3 orbit_rotate(const Vec3& v, const OrbitOrientation& orientation);

}  // namespace trident
