#pragma once
// The fitted moons' orbits lie in planes of their own, each given by its
// pole on the J2000 equator; a place in such a plane is turned onto the
// J2000 equator here.

#include "geometry/vectors.hpp"

namespace trident {

// The turn of a plane onto the J2000 equator, which depends on its pole
// alone: the cosine and sine of its inclination (90° less its pole's
// declination) and of its node (90° past its pole's right ascension).
// Degrees in; made once per plane.
struct PlaneTurn {
  double cos_incl = 1;
  double sin_incl = 0;
  double cos_node = 1;
  double sin_node = 0;
};
PlaneTurn plane_turn(double pole_ra_deg, double pole_dec_deg);

// `r` in a plane whose x axis is its ascending node on the J2000 equator,
// turned onto the equator: about x by the plane's inclination, then about z
// by the node. The vector's units out.
Vec3 onto_j2000_equator(const Vec3& r, const PlaneTurn& turn);

}  // namespace trident
