#include "geometry/rotations.hpp"

#include <cmath>

#include "geometry/constants.hpp"

namespace trident {

Mat3 orbit_matrix(double arg_peri, double node, double incl) {
  const double cw = std::cos(arg_peri);
  const double sw = std::sin(arg_peri);
  const double cn = std::cos(node);
  const double sn = std::sin(node);
  const double ci = std::cos(incl);
  const double si = std::sin(incl);

  Mat3 matrix;
  matrix(0, 0) = cw * cn - sw * sn * ci;
  matrix(0, 1) = -sw * cn - cw * sn * ci;
  matrix(0, 2) = sn * si;
  matrix(1, 0) = cw * sn + sw * cn * ci;
  matrix(1, 1) = -sw * sn + cw * cn * ci;
  matrix(1, 2) = -cn * si;
  matrix(2, 0) = sw * si;
  matrix(2, 1) = cw * si;
  matrix(2, 2) = ci;
  return matrix;
}

Mat3 pole_matrix(double ra, double dec) {
  // The pole's distance from the celestial pole, with the eight-decimal pi;
  // its own cosine and sine are used, not those of the declination.
  const double polar_distance = pi / 2 - dec;
  const double cd = std::cos(polar_distance);
  const double sd = std::sin(polar_distance);
  const double ca = std::cos(ra);
  const double sa = std::sin(ra);

  Mat3 matrix;
  matrix(0, 0) = cd * ca;
  matrix(0, 1) = cd * sa;
  matrix(0, 2) = -sd;
  matrix(1, 0) = -sa;
  matrix(1, 1) = ca;
  matrix(1, 2) = 0;
  matrix(2, 0) = sd * ca;
  matrix(2, 1) = sd * sa;
  matrix(2, 2) = cd;
  return matrix;
}

Mat3 sky_matrix(double earth_lon_pf, double earth_lat_pf) {
  const double cl = std::cos(earth_lon_pf);
  const double sl = std::sin(earth_lon_pf);
  const double cb = std::cos(earth_lat_pf);
  const double sb = std::sin(earth_lat_pf);

  // Rows: toward the Earth, toward increasing longitude, toward increasing
  // latitude (the pole's side of the sky).
  Mat3 matrix;
  matrix(0, 0) = cb * cl;
  matrix(0, 1) = cb * sl;
  matrix(0, 2) = sb;
  matrix(1, 0) = -sl;
  matrix(1, 1) = cl;
  matrix(1, 2) = 0;
  matrix(2, 0) = -sb * cl;
  matrix(2, 1) = -sb * sl;
  matrix(2, 2) = cb;
  return matrix;
}

}  // namespace trident
