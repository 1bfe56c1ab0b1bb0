#pragma once
// The fitted moons' orbits lie in planes of their own, each given by its
// pole on the J2000 equator; a place in such a plane is turned onto the
// J2000 equator here.

#include "geometry/vectors.hpp"

namespace trident {

// `r` in a plane whose x axis is its ascending node on the J2000 equator,
// turned onto the equator: about x by the plane's inclination (90° less its
// pole's declination), then about z by the node (90° past its pole's right
// ascension). Degrees in, the vector's units out.
Vec3 onto_j2000_equator(const Vec3& r, double pole_ra_deg, double pole_dec_deg);

}  // namespace trident
