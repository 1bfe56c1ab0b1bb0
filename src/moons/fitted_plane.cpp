#include "moons/fitted_plane.hpp"

#include <cmath>

#include "geometry/constants.hpp"

namespace trident {

namespace {

// Degrees to radians with π to full precision: the fits were made that way.
constexpr double radians_per_degree = full_precision_pi / 180;

}  // namespace

PlaneTurn plane_turn(double pole_ra_deg, double pole_dec_deg) {
  const double plane_node = (pole_ra_deg + 90) * radians_per_degree;
  const double plane_incl = (90 - pole_dec_deg) * radians_per_degree;
  return {std::cos(plane_incl), std::sin(plane_incl), std::cos(plane_node), std::sin(plane_node)};
}

Vec3 onto_j2000_equator(const Vec3& r, const PlaneTurn& turn) {
  const double cj = turn.cos_incl;
  const double sj = turn.sin_incl;
  const Vec3 tilted{r.x, cj * r.y - sj * r.z, sj * r.y + cj * r.z};
  const double cz = turn.cos_node;
  const double sz = turn.sin_node;
  return {cz * tilted.x - sz * tilted.y, sz * tilted.x + cz * tilted.y, tilted.z};
}

}  // namespace trident
