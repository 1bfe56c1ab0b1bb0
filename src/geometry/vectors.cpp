#include "geometry/vectors.hpp"

#include <cmath>

#include "base/fractional_part.hpp"
#include "geometry/constants.hpp"

namespace trident {

Vec3 rotate_vector(const Mat3& matrix, const Vec3& v) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    out[i] = 0;
    for (int j = 0; j < 3; ++j) {
      out[i] = out[i] + matrix(i, j) * v[j];
    }
  }
  return out;
}

double normalize_angle(double angle) {
  // Reduced through the fractional number of turns, so the period is exactly
  // two_pi = 6.2831853 and a negative remainder is carried into the last turn.
  double a = angle / two_pi;
  a = frac_part(a);
  a = a * two_pi;
  if (a < 0) {
    a = a + two_pi;
  }
  return a;
}

Polar to_polar(double x, double y) {
  Polar polar;
  polar.radius = std::sqrt(x * x + y * y);

  // The arc tangent is taken only when both coordinates are non-zero; the
  // axes get their angles directly, so nothing is ever divided by zero.
  double base_angle = 0;
  if (polar.radius == 0) {
    base_angle = 0;
  } else if (x != 0 && y != 0) {
    base_angle = std::atan(y / x);
    polar.radius = std::sqrt(y * y + x * x);
  } else if (x != 0) {
    polar.radius = std::fabs(x);
  } else if (y <= 0) {
    base_angle = -pi / 2;
    polar.radius = std::fabs(y);
  } else {
    base_angle = pi / 2;
    polar.radius = y;
  }

  // The principal arc tangent covers the right half-plane; the left half is a
  // half turn further, and the fourth quadrant is lifted into [0, two_pi).
  // Comparisons treat a negative zero as zero.
  if (x >= 0 && y >= 0) {
    polar.angle = base_angle;
  } else if (x < 0) {
    polar.angle = base_angle + pi;
  } else {
    polar.angle = base_angle + two_pi;
  }
  return polar;
}

PlaneXY from_polar(const Polar& polar) {
  return {polar.radius * std::cos(polar.angle), polar.radius * std::sin(polar.angle)};
}

PlaneXY ecliptic_to_equatorial(double ecliptic_y, double ecliptic_z) {
  // A turn about the equinox direction by the obliquity, in the y–z plane.
  Polar polar = to_polar(ecliptic_y, ecliptic_z);
  polar.angle = polar.angle + obliquity;
  return from_polar(polar);
}

}  // namespace trident
