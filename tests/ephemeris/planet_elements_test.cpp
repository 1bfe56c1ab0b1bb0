/*
 * Checks the orbital elements of the Earth and Neptune and the positions computed from them. Each
 * element is a polynomial in t, in centuries from J2000, whose coefficients sit in a table indexed
 * by planet, element and power of t. Evaluating one turns angles from degrees into radians within
 * one turn and leaves the semi-major axis as it is. The tests follow that path from table entries
 * to single elements, then through Kepler's equation to positions around the Sun.
 */
#include "ephemeris/planet_elements.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/constants.hpp"
#include "geometry/kepler.hpp"
#include "time/accepted_span.hpp"

namespace trident {
namespace {

// Reference angles and distances are given to nine decimals, positions to seven.
constexpr double nine_decimals = 5e-10;
constexpr double seven_decimals = 5e-8;

// Second index into the table. The four angles, mean longitude to perihelion, must stay next to
// each other, because the sweep over the span loops from the first to the last.
constexpr int semi_major = 0;
constexpr int ecc = 1;
constexpr int mean_longitude = 2;
constexpr int incl = 3;
constexpr int node = 4;
constexpr int perihelion = 5;

TEST(ElementsTable, EarthFirstThenNeptune) {
  EXPECT_EQ(elements_table[planet_earth][semi_major][0], 1.000001018);
  // Power 1 is the rate per century: 35999.37 degrees is just under 100 turns, one for each year.
  EXPECT_EQ(elements_table[planet_earth][mean_longitude][1], 35999.3728519);
  EXPECT_EQ(elements_table[planet_neptune][semi_major][0], 30.1103869);
  EXPECT_EQ(elements_table[planet_neptune][perihelion][3], -0.0000003);
}

TEST(EvaluateElement, ListedValues) {
  struct Case {
    const char* name;
    int planet;
    int element;
    double t;
    double value;
  };
  // The two values for Neptune's axis differ only in the ninth decimal, so the tolerance of half a
  // unit there is needed to tell them apart.
  const Case cases[] = {
      {"Earth's mean longitude at J2000", planet_earth, mean_longitude, 0, 1.753470321},
      {"Earth's perihelion at J2000", planet_earth, perihelion, 0, 1.796595644},
      {"Earth's node at J2000", planet_earth, node, 0, 3.052112656},
      {"Earth's inclination at J2000", planet_earth, incl, 0, 0},
      // −0.0013056° is carried into the last turn, just below two_pi.
      {"Earth's inclination ten years before", planet_earth, incl, -0.1, 6.283162514},
      // Neither converted to radians nor reduced.
      {"Neptune's semi-major axis at J2000", planet_neptune, semi_major, 0, 30.1103869},
      {"Neptune's semi-major axis ten years before", planet_neptune, semi_major, -0.1,
       30.110386917},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(evaluate_element(c.planet, c.element, c.t), c.value, nine_decimals);
  }
  // Exactly zero, not merely close: the Earth's z at J2000 is later compared with 0 for equality
  // and depends on it.
  EXPECT_EQ(evaluate_element(planet_earth, incl, 0), 0);
}

TEST(EvaluateElement, EccentricitiesCrossZeroWhereThePolynomialsDo) {
  struct Case {
    const char* name;
    int planet;
    double t_positive;
    double t_negative;
  };
  // Each pair of instants lies two centuries apart around a zero of the polynomial, so the sign
  // must come through, neither clamped at 0 nor made positive.
  const Case cases[] = {
      {"Earth, late", planet_earth, 240, 242},
      {"Earth, early", planet_earth, -515, -517},
      {"Neptune", planet_neptune, 277, 279},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(evaluate_element(c.planet, ecc, c.t_positive), 0);
    EXPECT_LT(evaluate_element(c.planet, ecc, c.t_negative), 0);
  }
}

TEST(EvaluateElement, AnglesStayWithinOneTurnAndEccentricitiesWellBelowOne) {
  for (double t = accepted_t_min; t <= accepted_t_max; t += 0.5) {
    for (int p = planet_earth; p <= planet_neptune; ++p) {
      // The absolute value is needed since eccentricities go negative within the span. Staying
      // well below 1 keeps the orbit an ellipse, for which Kepler's equation is solved.
      ASSERT_LT(std::fabs(evaluate_element(p, ecc, t)), 0.51) << "T " << t;
      for (int k = mean_longitude; k <= perihelion; ++k) {
        const double angle = evaluate_element(p, k, t);
        ASSERT_GE(angle, 0) << "T " << t;
        // The upper end is included here: a negative angle tiny enough gives exactly two_pi when a
        // full turn is added and the sum is rounded.
        ASSERT_LE(angle, two_pi) << "T " << t;
      }
    }
  }
}

TEST(PlanetPositions, AtJ2000) {
  const PlanetPositions planets = planet_positions(0);
  const auto& earth = planets.planet_elements[planet_earth];
  // Earth's mean anomaly is negative here and is passed on as it is.
  const double earth_mean_anomaly = earth[mean_longitude] - earth[perihelion];
  // 1.753470321 less 1.796595644; the Earth is shortly before its perihelion. Reduced to one turn
  // it would be about 6.24 and the solution below would move by a turn as well.
  EXPECT_NEAR(earth_mean_anomaly, -0.043125323, nine_decimals);
  EXPECT_NEAR(solve_kepler(earth_mean_anomaly, earth[ecc]), -0.043857893, nine_decimals);

  const Vec3& e = planets.helio_pos[planet_earth];
  EXPECT_NEAR(e.x, -0.1772046, seven_decimals);
  EXPECT_NEAR(e.y, 0.9672094, seven_decimals);
  // An inclination of exactly zero keeps the Earth in the ecliptic, whatever its node.
  EXPECT_EQ(e.z, 0);

  const Vec3& n = planets.helio_pos[planet_neptune];
  EXPECT_NEAR(n.x, 16.5919642, seven_decimals);
  EXPECT_NEAR(n.y, -25.2060768, seven_decimals);
  EXPECT_NEAR(n.z, 0.1366905, seven_decimals);
  // The same distance from the Sun that the geometry tests expect at J2000, 30.177115.
  EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 30.1771150, seven_decimals);
}

TEST(PlanetPositions, TenYearsBeforeJ2000) {
  const PlanetPositions planets = planet_positions(-0.1);
  EXPECT_NEAR(planets.planet_elements[planet_earth][incl], 6.283162514, nine_decimals);

  struct Case {
    const char* name;
    int planet;
    Vec3 position;
  };
  const Case cases[] = {
      // The inclination just below a full turn has the sine of a small negative
      // angle, which puts the Earth north of the ecliptic.
      {"Earth", planet_earth, {-0.1783165, 0.9669995, 0.0000216}},
      {"Neptune", planet_neptune, {6.0550273, -29.6540759, 0.4697594}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3& p = planets.helio_pos[c.planet];
    EXPECT_NEAR(p.x, c.position.x, seven_decimals);
    EXPECT_NEAR(p.y, c.position.y, seven_decimals);
    EXPECT_NEAR(p.z, c.position.z, seven_decimals);
  }
}

}  // namespace
}  // namespace trident
