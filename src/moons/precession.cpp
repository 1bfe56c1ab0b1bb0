#include "moons/precession.hpp"

#include <cmath>

#include "geometry/constants.hpp"

namespace trident {

namespace {

// One arc-second in radians. The precession angles are tabulated in
// arc-seconds and converted with π to full precision, not with the
// eight-decimal pi of the other computations.
constexpr double arcsecond = full_precision_pi / 648000;

// A precession angle of the IAU 1976 model: a cubic in T without a constant
// term, coefficients in arc-seconds per Julian century to the power.
double precession_angle(double c1, double c2, double c3, double t) {
  return ((c3 * t + c2) * t + c1) * t * arcsecond;
}

}  // namespace

Mat3 precession_matrix(double t) {
  const double zeta = precession_angle(2306.2181, 0.30188, 0.017998, t);
  const double z = precession_angle(2306.2181, 1.09468, 0.018203, t);
  const double theta = precession_angle(2004.3109, -0.42665, -0.041833, t);

  const double cos_zeta = std::cos(zeta);
  const double sin_zeta = std::sin(zeta);
  const double cos_z = std::cos(z);
  const double sin_z = std::sin(z);
  const double cos_theta = std::cos(theta);
  const double sin_theta = std::sin(theta);

  Mat3 p;
  p(0, 0) = cos_zeta * cos_theta * cos_z - sin_zeta * sin_z;
  p(0, 1) = -sin_zeta * cos_theta * cos_z - cos_zeta * sin_z;
  p(0, 2) = -sin_theta * cos_z;
  p(1, 0) = cos_zeta * cos_theta * sin_z + sin_zeta * cos_z;
  p(1, 1) = -sin_zeta * cos_theta * sin_z + cos_zeta * cos_z;
  p(1, 2) = -sin_theta * sin_z;
  p(2, 0) = cos_zeta * sin_theta;
  p(2, 1) = -sin_zeta * sin_theta;
  p(2, 2) = cos_theta;
  return p;
}

Vec3 precess_moon_vector(const Vec3& v) {
  // Both moon theories end with this one fixed turn, the precession matrix
  // half a Julian century before J2000, whatever the displayed instant.
  constexpr double moon_theory_epoch = -0.5;
  return rotate_vector(precession_matrix(moon_theory_epoch), v);
}

}  // namespace trident
