#include "moons/fitted_plane.hpp"

#include <cmath>

#include "geometry/constants.hpp"

namespace trident {

namespace {

// Degrees to radians with π to full precision: the fits were made that way.
constexpr double radians_per_degree = full_precision_pi / 180;

}  // namespace

Vec3 onto_j2000_equator(const Vec3& r, double pole_ra_deg, double pole_dec_deg) {
  const double plane_node = (pole_ra_deg + 90) * radians_per_degree;
  const double plane_incl = (90 - pole_dec_deg) * radians_per_degree;
  const double cj = std::cos(plane_incl);
  const double sj = std::sin(plane_incl);
  const Vec3 tilted{r.x, cj * r.y - sj * r.z, sj * r.y + cj * r.z};
  const double cz = std::cos(plane_node);
  const double sz = std::sin(plane_node);
  return {cz * tilted.x - sz * tilted.y, sz * tilted.x + cz * tilted.y, tilted.z};
}

}  // namespace trident
