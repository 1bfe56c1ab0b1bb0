#include "moons/triton.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/constants.hpp"
#include "geometry/kepler.hpp"
#include "moons/moon_table.hpp"
#include "moons/precession.hpp"

namespace trident {

namespace {

// The constants of Triton's theory, degrees (and degrees per Julian century
// or per Julian year). They are held in single precision and widened to
// double (54.308 is 54.30799865722656); the daily motion and the limit of the
// arc between the nodes below are full doubles.
constexpr double pole_argument_0 = static_cast<double>(359.28f);
constexpr double pole_argument_rate = static_cast<double>(54.308f);  // per century
constexpr double pole_ra_0 = static_cast<double>(298.72f);
constexpr double pole_ra_term_1 = static_cast<double>(2.58f);
constexpr double pole_ra_term_2 = static_cast<double>(0.04f);
constexpr double pole_dec_0 = static_cast<double>(42.63f);
constexpr double pole_dec_term_1 = static_cast<double>(1.9f);
constexpr double pole_dec_term_2 = static_cast<double>(0.01f);
constexpr double incl_to_ref = static_cast<double>(158.996f);  // i_T, retrograde
constexpr double node_on_ref_0 = static_cast<double>(151.401f);
constexpr double node_on_ref_rate = static_cast<double>(0.57806f);  // per Julian year
constexpr double julian_year_days = static_cast<double>(365.25f);
constexpr double arg_latitude_0 = static_cast<double>(200.913f);  // u_0 at triton_days 0

// Triton's motion along its orbit, degrees per day, a full double.
constexpr double daily_motion = 61.2588532;

// The largest magnitude the sine of the arc between the orbit's two nodes is
// allowed, so that rounding never leaves it without an arc.
constexpr double node_arc_sine_limit = 0.99999999999;

// Where the orbit's node on the reference plane passes the reference plane's
// node on the equator (Ω_L at a multiple of 180°, once in about 311 years),
// y goes through zero and the orbit's node on the equator through A ≈ pi.
// The sine of the orbit's inclination to the equator, −y / sin A, is then a
// quotient of two vanishing numbers, and sin A is taken of an angle that
// carries the eight-decimal pi, 3.6e-9 short of π: for days the quotient
// drifts from its true value, for minutes it swings past ±1, and where sin A
// is 0 it has none. Triton would leap across the sky from one minute to the
// next. While |y| stays below this bound, about a month either side of the
// passage, the sine takes its limiting value −√(x² + y²), which the quotient
// equals in exact arithmetic; at every other instant the quotient stands.
// Where the two meet, the position steps by less than 0.015 plot units.
constexpr double node_passage_band = 3e-4;

}  // namespace

double arc_sine(double x) {
  // The quotient form has no value at ±1; its limits there are ±pi/2.
  if (x >= 1) return pi / 2;
  if (x <= -1) return -pi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

double arc_cosine(double x) {
  return pi / 2 - arc_sine(x);
}

TritonAngles triton_angles(double t_now, double triton_days) {
  TritonAngles a;
  const double t = t_now;
  const double d = triton_days;

  // The pole of the reference plane circles a mean pole.
  a.pole_argument = (pole_argument_0 + pole_argument_rate * t) * deg_to_rad;
  const double n = a.pole_argument;
  a.ref_pole_ra =
      (pole_ra_0 + pole_ra_term_1 * std::sin(n) - pole_ra_term_2 * std::sin(2 * n)) * deg_to_rad;
  a.ref_pole_dec =
      (pole_dec_0 - pole_dec_term_1 * std::cos(n) + pole_dec_term_2 * std::cos(2 * n)) * deg_to_rad;
  a.ref_node = pi / 2 + a.ref_pole_ra;
  a.ref_incl = pi / 2 - a.ref_pole_dec;

  // The orbit's node advances along the reference plane.
  a.node_on_ref = (node_on_ref_0 + node_on_ref_rate * d / julian_year_days) * deg_to_rad;
  const double incl_t = incl_to_ref * deg_to_rad;

  // The orbit's node and inclination on the equator, by spherical trigonometry.
  const double y = std::sin(a.node_on_ref) * std::sin(incl_t);
  const double x = std::cos(incl_t) * std::sin(a.ref_incl) +
                   std::cos(a.ref_incl) * std::cos(a.node_on_ref) * std::sin(incl_t);
  const Polar node = to_polar(x, y);
  a.node_arc = node.angle;
  a.orbit_node = a.node_arc + a.ref_node;

  const double sin_node_arc = std::sin(a.node_arc);
  double s = std::fabs(y) < node_passage_band ? -node.radius : -y / sin_node_arc;
  // Like q below, the sine is never let past ±1, where it has no arc.
  s = std::clamp(s, -1.0, 1.0);
  a.orbit_incl = pi + arc_sine(s);

  double q = sin_node_arc * std::sin(a.ref_incl) / std::sin(incl_t);
  if (std::fabs(q) > 1) q = std::copysign(node_arc_sine_limit, q);
  a.node_to_node = arc_sine(q);

  const double u_0 = arg_latitude_0 * deg_to_rad;
  a.arg_latitude = normalize_angle(u_0 + a.node_to_node + daily_motion * deg_to_rad * d);
  return a;
}

MoonVector triton_position(double t_now, double triton_days) {
  const TritonAngles a = triton_angles(t_now, triton_days);
  // A circular orbit: the eccentric anomaly is the angle from the node.
  const OrbitOrientation orientation{0, a.orbit_node, a.orbit_incl};
  const OrbitPosition orbit =
      orbit_position(a.arg_latitude, 0, moon_table.moon_semi_major[moon_triton], orientation);
  return {orbit.position, precess_moon_vector(orbit.position)};
}

}  // namespace trident
