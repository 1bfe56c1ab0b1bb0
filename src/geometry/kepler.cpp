#include "geometry/kepler.hpp"

#include <cmath>

#include "geometry/rotations.hpp"

namespace trident {

namespace {
// Newton's method stops once a correction is smaller than this, in radians.
constexpr double kepler_tolerance = 1e-9;
// Iterations 0..50; past them the last iterate is taken as it stands.
constexpr int kepler_last_iteration = 50;
}  // namespace

double solve_kepler(double mean_anomaly, double ecc) {
  if (ecc == 0) {
    return mean_anomaly;
  }
  double ecc_anomaly = mean_anomaly;
  double next = ecc_anomaly;
  for (int iteration = 0; iteration <= kepler_last_iteration; ++iteration) {
    const double numerator = ecc * std::sin(ecc_anomaly) - ecc_anomaly + mean_anomaly;
    // For |e| < 1 the divisor is at least 1 − |e| > 0.
    next = numerator / (1 - ecc * std::cos(ecc_anomaly)) + ecc_anomaly;
    // The value kept is the one before the small correction, not after it.
    if (std::fabs(next - ecc_anomaly) < kepler_tolerance) {
      return ecc_anomaly;
    }
    ecc_anomaly = next;
  }
  return next;
}

OrbitPosition orbit_position(double ecc_anomaly, double ecc, double semi_major,
                             const OrbitOrientation& orientation) {
  OrbitPosition result;
  result.in_plane.x = semi_major * (std::cos(ecc_anomaly) - ecc);
  result.in_plane.y = semi_major * std::sin(ecc_anomaly) * std::sqrt(1 - ecc * ecc);
  result.in_plane.z = 0;
  result.position = orbit_rotate(result.in_plane, orientation);
  return result;
}

Vec3 orbit_rotate(const Vec3& v, const OrbitOrientation& orientation) {
  return rotate_vector(orbit_matrix(orientation.arg_peri, orientation.node, orientation.incl), v);
}

}  // namespace trident
