#include "moons/nereid.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "geometry/kepler.hpp"
#include "moons/moon_table.hpp"
#include "moons/precession.hpp"

namespace trident {

namespace {

// Every constant of Nereid's theory is held in single precision and widened
// to double (0.999552 is 0.9995520114898682). Degrees, and degrees per day or
// per Julian century.
constexpr double single_precision(float value) {
  return static_cast<double>(value);
}

// θ, the mean argument of pericentre, and λ, doubled, the slow argument that
// turns once in Neptune's year.
constexpr double theta_0 = single_precision(282.9f);
constexpr double theta_rate = single_precision(2.68f);  // per century
constexpr double lambda2_0 = single_precision(107.4f);
constexpr double lambda2_rate = single_precision(0.01196f);  // per day

// Eccentricity.
constexpr double ecc_0 = single_precision(0.74515f);
constexpr double ecc_2theta = single_precision(0.006f);
constexpr double ecc_phi = single_precision(0.0056f);

// Node on the reference plane.
constexpr double node_0 = single_precision(329.3f);
constexpr double node_rate = single_precision(2.4f);  // per century
constexpr double node_2theta = single_precision(19.7f);
constexpr double node_4theta = single_precision(3.3f);
constexpr double node_6theta = single_precision(0.7f);
constexpr double node_2lambda = single_precision(0.357f);
constexpr double node_phi = single_precision(0.276f);

// Argument of pericentre: its periodic terms about θ.
constexpr double peri_2theta = single_precision(19.25f);
constexpr double peri_4theta = single_precision(3.23f);
constexpr double peri_6theta = single_precision(0.725f);
constexpr double peri_2lambda = single_precision(0.351f);
constexpr double peri_phi = single_precision(0.7f);

// Mean anomaly.
constexpr double anomaly_0 = single_precision(358.91f);
constexpr double anomaly_rate = single_precision(0.999552f);  // per day
constexpr double anomaly_2theta = single_precision(0.38f);
constexpr double anomaly_phi = single_precision(1.0f);

// Inclination: the periodic term is taken off the cosine of the mean value.
constexpr double incl_mean = single_precision(10.041f);
constexpr double incl_cos_2theta = single_precision(0.0094f);

// The reference plane, Neptune's orbital plane: its ascending node on the
// Earth's equator and its inclination to it.
constexpr double ref_node = single_precision(3.522f);
constexpr double ref_incl = single_precision(22.313f);

}  // namespace

NereidElements nereid_elements(double nereid_days, double nereid_centuries) {
  const double d = nereid_days;
  const double t = nereid_centuries;
  NereidElements el;

  el.theta = normalize_angle((theta_0 + theta_rate * t) * deg_to_rad);
  el.lambda = normalize_angle((lambda2_0 + lambda2_rate * d) * deg_to_rad) / 2;
  // ω₀ is this instant's θ, so that the position depends on the instant alone.
  const double omega_0 = el.theta;
  el.phi = 2 * (omega_0 - el.lambda);

  const double sin_phi = std::sin(el.phi);
  const double cos_phi = std::cos(el.phi);
  const double sin_2theta = std::sin(2 * el.theta);
  const double sin_4theta = std::sin(4 * el.theta);
  const double sin_6theta = std::sin(6 * el.theta);
  const double cos_2theta = std::cos(2 * el.theta);
  const double sin_2lambda = std::sin(2 * el.lambda);

  el.ecc = ecc_0 - ecc_2theta * cos_2theta + ecc_phi * cos_phi;
  const double node_degrees = node_0 - node_rate * t + node_2theta * sin_2theta -
                              node_4theta * sin_4theta + node_6theta * sin_6theta +
                              node_2lambda * sin_2lambda + node_phi * sin_phi;
  el.node = node_degrees * deg_to_rad;
  el.arg_peri =
      el.theta - (peri_2theta * sin_2theta + peri_4theta * sin_4theta - peri_6theta * sin_6theta -
                  peri_2lambda * sin_2lambda - peri_phi * sin_phi) *
                     deg_to_rad;
  el.mean_anomaly = normalize_angle(
      (anomaly_0 + anomaly_rate * d - anomaly_2theta * sin_2theta + anomaly_phi * sin_phi) *
      deg_to_rad);
  el.ecc_anomaly = solve_kepler(el.mean_anomaly, el.ecc);
  el.incl =
      arc_cosine(std::cos(incl_mean * deg_to_rad) - incl_cos_2theta * deg_to_rad * cos_2theta);
  return el;
}

MoonVector nereid_position(double nereid_days, double nereid_centuries) {
  const NereidElements el = nereid_elements(nereid_days, nereid_centuries);
  const OrbitPosition orbit =
      orbit_position(el.ecc_anomaly, el.ecc, moon_table.moon_semi_major[moon_nereid],
                     {el.arg_peri, el.node, el.incl});
  // From the reference plane's frame, whose first axis is its node on the
  // equator, onto the Earth's equator.
  const Vec3 equatorial =
      orbit_rotate(orbit.position, {0, ref_node * deg_to_rad, ref_incl * deg_to_rad});
  return {equatorial, precess_moon_vector(equatorial)};
}

}  // namespace trident
