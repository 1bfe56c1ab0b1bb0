#include "moons/nereid_fitted.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "moons/fitted_plane.hpp"
#include "moons/whole_turns.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// Degrees to radians with π to full precision: the fit was made that way.
constexpr double radians_per_degree = full_precision_pi / 180;

// The Sun's mean longitude seen from Neptune: degrees, degrees per century.
constexpr double sun_longitude_0 = 120.2905;
constexpr double sun_longitude_rate = 217.1104;

// Node and longitude of periapsis before the periodic terms.
constexpr double node_0 = -27.47189;
constexpr double node_rate = -3.07611;  // per century
constexpr double peri_0 = -105.56341;
constexpr double peri_rate = 0.62712;  // per century

constexpr double semi_major_km = 5514009;

// The periodic terms: in F for e, ϖ and M; in G for i and Ω.
constexpr double ecc_mean = 0.7508096;
constexpr double ecc_cos_f = 0.0056442;
constexpr double ecc_sin_f = 0.0004545;
constexpr double incl_mean = 8.72587;
constexpr double incl_cos_g = 0.00792;
constexpr double incl_sin_g = 0.01512;
constexpr double node_cos_g = 0.09198;
constexpr double node_sin_g = -0.46691;
constexpr double peri_cos_f = 0.03148;
constexpr double peri_sin_f = -0.42056;

// Mean anomaly: degrees at J2000, degrees per day, periodic terms in F.
constexpr double anomaly_0 = -143.25072;
constexpr double anomaly_rate = 0.9996107674;
constexpr double anomaly_cos_f = -0.07648;
constexpr double anomaly_sin_f = 1.00158;

// The fitted reference plane: its pole on the J2000 equator, degrees.
constexpr double plane_pole_ra = 271.7039;
constexpr double plane_pole_dec = 70.5465;

// Kepler's equation: Newton's corrections stop below this, radians; a few
// iterations reach it from the starting value, the cap is never met.
constexpr double kepler_tolerance = 1e-14;
constexpr int kepler_max_iterations = 30;
constexpr double kepler_start_factor = 0.85;

// An angle in degrees reduced to (−180, 180].
double half_turn_reduced(double degrees) {
  double a = degrees_without_whole_turns(degrees);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

bool in_nereid_fitted_span(double jd_tt) {
  return jd_tt >= nereid_fitted_first_jd && jd_tt <= nereid_fitted_last_jd;
}

NereidFittedElements nereid_fitted_elements(double jd_tt) {
  const double d = jd_tt - jd_j2000;
  const double t = d / days_per_century;
  NereidFittedElements el;
  el.sun_longitude = sun_longitude_0 + sun_longitude_rate * t;
  el.node_0 = node_0 + node_rate * t;
  el.peri_longitude_0 = peri_0 + peri_rate * t;
  el.arg_f = 2 * (el.peri_longitude_0 - el.sun_longitude);
  el.arg_g = 2 * (el.node_0 - el.sun_longitude);
  const double cos_f = std::cos(el.arg_f * radians_per_degree);
  const double sin_f = std::sin(el.arg_f * radians_per_degree);
  const double cos_g = std::cos(el.arg_g * radians_per_degree);
  const double sin_g = std::sin(el.arg_g * radians_per_degree);

  el.semi_major_km = semi_major_km;
  el.ecc = ecc_mean + ecc_cos_f * cos_f + ecc_sin_f * sin_f;
  el.incl = incl_mean + incl_cos_g * cos_g + incl_sin_g * sin_g;
  el.node = el.node_0 + node_cos_g * cos_g + node_sin_g * sin_g;
  el.peri_longitude = el.peri_longitude_0 + peri_cos_f * cos_f + peri_sin_f * sin_f;
  el.arg_peri = el.peri_longitude - el.node;
  el.mean_anomaly = half_turn_reduced(anomaly_0 + anomaly_rate * d + anomaly_cos_f * cos_f +
                                      anomaly_sin_f * sin_f);
  return el;
}

double nereid_eccentric_anomaly(double mean_anomaly_rad, double ecc) {
  const double m = mean_anomaly_rad;
  const double sign = m > 0 ? 1.0 : (m < 0 ? -1.0 : 0.0);
  double e_anomaly = m + kepler_start_factor * ecc * sign;
  for (int k = 0; k < kepler_max_iterations; ++k) {
    const double step =
        (e_anomaly - ecc * std::sin(e_anomaly) - m) / (1 - ecc * std::cos(e_anomaly));
    e_anomaly -= step;
    if (std::fabs(step) < kepler_tolerance) break;
  }
  return e_anomaly;
}

Vec3 nereid_fitted_position(double jd_tt) {
  const NereidFittedElements el = nereid_fitted_elements(jd_tt);
  const double e_anomaly = nereid_eccentric_anomaly(el.mean_anomaly * radians_per_degree, el.ecc);

  // In the orbit plane, x toward periapsis.
  const double x_orbit = el.semi_major_km * (std::cos(e_anomaly) - el.ecc);
  const double y_orbit = el.semi_major_km * std::sqrt(1 - el.ecc * el.ecc) * std::sin(e_anomaly);

  // Into the fitted reference plane by ω, i and Ω.
  const double cw = std::cos(el.arg_peri * radians_per_degree);
  const double sw = std::sin(el.arg_peri * radians_per_degree);
  const double cn = std::cos(el.node * radians_per_degree);
  const double sn = std::sin(el.node * radians_per_degree);
  const double ci = std::cos(el.incl * radians_per_degree);
  const double si = std::sin(el.incl * radians_per_degree);
  const Vec3 p{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
  const Vec3 q{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
  const Vec3 r{x_orbit * p.x + y_orbit * q.x, x_orbit * p.y + y_orbit * q.y,
               x_orbit * p.z + y_orbit * q.z};

  // The plane's turn depends on its fixed pole alone.
  static const PlaneTurn plane = plane_turn(plane_pole_ra, plane_pole_dec);
  return onto_j2000_equator(r, plane);
}

}  // namespace trident
