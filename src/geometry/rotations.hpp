#pragma once
// The rotation matrices between orbit, equatorial, pole and sky frames.

#include "geometry/vectors.hpp"

namespace trident {

// Orbit-plane coordinates (x toward pericentre) to the frame of the elements:
// by ω about z, i about x, Ω about z. Angles in radians.
Mat3 orbit_matrix(double arg_peri, double node, double incl);

// Equatorial frame to the pole frame of a pole at (ra, dec), radians.
Mat3 pole_matrix(double ra, double dec);

// Pole frame to the sky frame (x toward the Earth) of an Earth seen from
// Neptune at pole-frame longitude and latitude, radians.
Mat3 sky_matrix(double earth_lon_pf, double earth_lat_pf);

}  // namespace trident
