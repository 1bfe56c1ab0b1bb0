#include "moons/triton_fitted.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "moons/fitted_plane.hpp"
#include "moons/whole_turns.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// Degrees to radians with π to full precision: the fit was made that way.
constexpr double radians_per_degree = full_precision_pi / 180;

// The orbit's radius, km.
constexpr double radius_km = 354759.05;

// The fixed plane's pole on the J2000 equator, degrees.
constexpr double plane_pole_ra = 299.41423;
constexpr double plane_pole_dec = 43.44898;

// The orbit's inclination to the fixed plane, degrees: over 90°, Triton
// goes round against Neptune's spin.
constexpr double incl = 156.83314;

// The orbit's ascending node on the fixed plane, from the plane's own node
// on the equator: degrees at J2000, degrees per day.
constexpr double node_0 = 177.71574;
constexpr double node_rate = 0.001433251963;

// Triton's angle from that node along its orbit: degrees at J2000, degrees
// per day.
constexpr double arg_latitude_0 = 58.478767;
constexpr double arg_latitude_rate = 61.258696329;

}  // namespace

bool in_triton_fitted_span(double jd_tt) {
  return jd_tt >= triton_fitted_first_jd && jd_tt <= triton_fitted_last_jd;
}

Vec3 triton_fitted_position(double jd_tt) {
  const double d = jd_tt - jd_j2000;
  // Whole turns off before the conversion, so the angle keeps its digits.
  const double u =
      degrees_without_whole_turns(arg_latitude_0 + arg_latitude_rate * d) * radians_per_degree;
  const double node = (node_0 + node_rate * d) * radians_per_degree;
  const double cu = std::cos(u);
  const double su = std::sin(u);
  const double cn = std::cos(node);
  const double sn = std::sin(node);
  const double ci = std::cos(incl * radians_per_degree);
  const double si = std::sin(incl * radians_per_degree);

  // On the fixed plane, x toward its node on the equator.
  const Vec3 r{radius_km * (cn * cu - sn * ci * su), radius_km * (sn * cu + cn * ci * su),
               radius_km * si * su};

  // The plane's turn depends on its fixed pole alone.
  static const PlaneTurn plane = plane_turn(plane_pole_ra, plane_pole_dec);
  return onto_j2000_equator(r, plane);
}

}  // namespace trident
