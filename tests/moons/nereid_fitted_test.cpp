// The fitted Nereid theory on its own: Kepler's equation at the eccentricity
// it meets, and the orbit's size through every rotation.

#include "moons/nereid_fitted.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "moons/moon_instants.hpp"

namespace trident {
namespace {

constexpr double pi = std::numbers::pi;

TEST(NereidEccentricAnomaly, SolvesKeplersEquationOverTheWholeTurn) {
  struct Case {
    const char* name;
    double mean_anomaly;  // radians, (−π, π]
    double ecc;
  };
  const Case cases[] = {
      {"periapsis", 0, 0.75},
      {"just past periapsis", 1e-9, 0.75},
      {"just before periapsis", -1e-9, 0.75},
      {"a few degrees out, where the fit errs most", 0.07, 0.7564},
      {"quarter turn", pi / 2, 0.75},
      {"apoapsis", pi, 0.75},
      {"just short of apoapsis from below", -pi + 1e-12, 0.75},
      {"circular", 1.234, 0},
      {"far more eccentric than Nereid", 0.01, 0.99},
      {"far more eccentric, backwards", -2.5, 0.99},
  };
  for (const Case& c : cases) {
    const double e_anomaly = nereid_eccentric_anomaly(c.mean_anomaly, c.ecc);
    EXPECT_NEAR(e_anomaly - c.ecc * std::sin(e_anomaly), c.mean_anomaly, 1e-13) << c.name;
    // E runs with M, on the same side of periapsis.
    EXPECT_GE(e_anomaly * c.mean_anomaly, 0) << c.name;
  }
}

// The rotations into the reference plane and onto the equator keep the
// distance a (1 − e cos E); an element in degrees taken as radians, or a
// rotation that is not one, breaks it.
TEST(NereidFittedPosition, DistanceFollowsTheEccentricAnomalyOverTheSpan) {
  for (const double jd : moon_test::modern_julian_days(2000)) {
    if (!in_nereid_fitted_span(jd)) continue;
    const NereidFittedElements el = nereid_fitted_elements(jd);
    ASSERT_GT(el.mean_anomaly, -180);
    ASSERT_LE(el.mean_anomaly, 180);
    ASSERT_TRUE(el.ecc > 0.74 && el.ecc < 0.76) << el.ecc;
    const double e_anomaly = nereid_eccentric_anomaly(el.mean_anomaly * pi / 180, el.ecc);
    const double distance = el.semi_major_km * (1 - el.ecc * std::cos(e_anomaly));
    EXPECT_NEAR(moon_test::length_of(nereid_fitted_position(jd)), distance, 1e-6) << "JD " << jd;
  }
}

}  // namespace
}  // namespace trident
