#include "ephemeris/planet_elements.hpp"

#include "geometry/constants.hpp"
#include "geometry/kepler.hpp"

namespace trident {

// Mean elements of date as cubic polynomials c0 + c1 T + c2 T² + c3 T³, T in
// Julian centuries from J2000: a in AU, e, then L, i, Ω, ϖ in degrees. They
// are taken as they stand, in the ecliptic frame of the table.
const ElementsTable elements_table = {{
    {{
        // Earth
        {1.000001018, 0, 0, 0},
        {0.01670862, -0.000042037, -0.0000001236, 0.00000000004},
        {100.466449, 35999.3728519, -0.00000568, 0},
        {0, 0.0130546, -0.00000931, -0.000000034},
        {174.873174, -0.2410908, 0.00004067, 0.000001327},
        {102.937348, 0.3225557, 0.00015026, 0.000000478},
    }},
    {{
        // Neptune
        {30.1103869, -1.66e-7, 6.9e-10, 0},
        {0.0089881, 6.408e-6, -8.0e-10, -5.0e-10},
        {304.348665, 219.8833092, 0.00030926, 0.000000018},
        {1.769952, -0.0093082, -0.00000708, 0.000000028},
        {131.784057, 1.1022057, 0.0002606, -0.000000636},
        {48.123691, 1.426268, 0.0003792, -0.0000003},
    }},
}};

namespace {
constexpr int element_semi_major = 0;
constexpr int element_ecc = 1;
constexpr int element_mean_longitude = 2;
constexpr int element_incl = 3;
constexpr int element_node = 4;
constexpr int element_perihelion = 5;
}  // namespace

double evaluate_element(int planet, int element, double t) {
  const auto& c = elements_table[planet][element];
  double v = 0;
  for (int n = 3; n >= 1; --n) {
    v = (c[n] + v) * t;
  }
  v = v + c[0];
  // The angles are turned into radians and reduced to one turn; the
  // semi-major axis and the eccentricity stay as they are.
  if (element >= element_mean_longitude) {
    v = v * deg_to_rad;
    v = normalize_angle(v);
  }
  return v;
}

PlanetPositions planet_positions(double t) {
  PlanetPositions result;
  for (int p = planet_earth; p <= planet_neptune; ++p) {
    for (int k = 0; k < 6; ++k) {
      result.planet_elements[p][k] = evaluate_element(p, k, t);
    }
  }
  for (int p = planet_earth; p <= planet_neptune; ++p) {
    const auto& el = result.planet_elements[p];
    // Differences of reduced angles, themselves not reduced: the mean anomaly
    // and the argument of perihelion may be negative.
    const double mean_anomaly = el[element_mean_longitude] - el[element_perihelion];
    const double ecc_anomaly = solve_kepler(mean_anomaly, el[element_ecc]);
    const OrbitOrientation orientation{el[element_perihelion] - el[element_node], el[element_node],
                                       el[element_incl]};
    result.helio_pos[p] =
        orbit_position(ecc_anomaly, el[element_ecc], el[element_semi_major], orientation).position;
  }
  return result;
}

}  // namespace trident
