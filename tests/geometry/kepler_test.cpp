#include "geometry/kepler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace trident {
namespace {

// The solver's stopping threshold on a correction, radians.
constexpr double kepler_tolerance = 1e-9;
// A nine-decimal reference computed from a nine-decimal mean anomaly.
constexpr double nine_decimals_twice = 1e-9;

// One Newton step for E − e sin E = M, as the solver takes it.
double newton_step(double ecc_anomaly, double mean_anomaly, double ecc) {
  const double numerator = ecc * std::sin(ecc_anomaly) - ecc_anomaly + mean_anomaly;
  return numerator / (1 - ecc * std::cos(ecc_anomaly)) + ecc_anomaly;
}

TEST(SolveKepler, CircularOrbitGivesTheMeanAnomalyUnchanged) {
  for (const double mean_anomaly : {0.0, 1.25, -0.043125323, -6.0, 100.0}) {
    EXPECT_EQ(solve_kepler(mean_anomaly, 0), mean_anomaly);
  }
}

TEST(SolveKepler, StopsOnlyOnACorrectionStrictlyBelowTheTolerance) {
  // For a mean anomaly of a few 1e-9 rad and e = 0.5 every operation is exact:
  // sin E = E, cos E = 1, and the first correction is exactly M (the root is 2M).
  struct Case {
    const char* name;
    double mean_anomaly;
    double ecc_anomaly;
  };
  const double just_under = std::nextafter(kepler_tolerance, 0.0);
  const Case cases[] = {
      // A correction of exactly 1e-9 is applied; the next one is 0.
      {"correction equal to the tolerance", kepler_tolerance, 2 * kepler_tolerance},
      // The iterate before the small correction is returned, not the root.
      {"correction just under the tolerance", just_under, just_under},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(newton_step(c.mean_anomaly, c.mean_anomaly, 0.5) - c.mean_anomaly, c.mean_anomaly);
    EXPECT_EQ(solve_kepler(c.mean_anomaly, 0.5), c.ecc_anomaly);
  }
}

TEST(SolveKepler, EarthAtJ2000) {
  // Earth's mean anomaly is negative at J2000 and is taken as it is.
  EXPECT_NEAR(solve_kepler(-0.043125323, 0.01670862), -0.043857893, nine_decimals_twice);
}

TEST(SolveKepler, ConvergesForTheEccentricitiesInUse) {
  struct Case {
    const char* name;
    double ecc;
  };
  const Case cases[] = {
      {"Neptune", 0.0089881},
      {"Earth", 0.01670862},
      {"Earth at the far end of the accepted span", -0.109},
      {"Neptune at the far ends of the accepted span", 0.5018},
      {"Neptune, negative", -0.4854},
      {"Nereid", 0.75},
      {"beyond any in use", 0.97},
      {"beyond any in use, negative", -0.97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Differences of two reduced angles lie anywhere in (−2π, 2π).
    for (double mean_anomaly = -6.28; mean_anomaly <= 6.28; mean_anomaly += 0.0157) {
      const double e = solve_kepler(mean_anomaly, c.ecc);
      ASSERT_TRUE(std::isfinite(e)) << mean_anomaly;
      // The returned iterate is within a correction under 1e-9 of the root.
      ASSERT_LT(std::fabs(newton_step(e, mean_anomaly, c.ecc) - e), kepler_tolerance)
          << mean_anomaly;
      ASSERT_LT(std::fabs(e - c.ecc * std::sin(e) - mean_anomaly), 1e-8) << mean_anomaly;
      ASSERT_LE(std::fabs(e - mean_anomaly), std::fabs(c.ecc) + kepler_tolerance) << mean_anomaly;
      // Nothing is reduced to one turn: a negative mean anomaly mirrors a positive one.
      ASSERT_EQ(solve_kepler(-mean_anomaly, c.ecc), -e) << mean_anomaly;
    }
  }
}

TEST(SolveKepler, GivesTheFiftyFirstIterateWhenNewtonDoesNotSettle) {
  // From E = M Newton's method wanders off for an eccentricity this close to
  // 1 and this mean anomaly; the solver stops after 51 corrections all the same.
  const double mean_anomaly = -6.221610091169226;
  const double ecc = 0.99;
  double iterate = mean_anomaly;
  for (int n = 0; n < 51; ++n) {
    const double next = newton_step(iterate, mean_anomaly, ecc);
    ASSERT_GE(std::fabs(next - iterate), kepler_tolerance) << "settled at iteration " << n;
    iterate = next;
  }
  const double result = solve_kepler(mean_anomaly, ecc);
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_EQ(result, iterate);
}

TEST(OrbitPosition, CircularOrbitLiesAtTheMeanAnomaly) {
  const double a = 480.68;
  const double mean_anomaly = 2.5;
  const OrbitPosition p = orbit_position(solve_kepler(mean_anomaly, 0), 0, a, OrbitOrientation{});
  EXPECT_EQ(p.in_plane.x, a * std::cos(mean_anomaly));
  EXPECT_EQ(p.in_plane.y, a * std::sin(mean_anomaly));
  EXPECT_EQ(p.in_plane.z, 0);
  // With all three angles zero the orbit plane is the reference frame.
  EXPECT_EQ(p.position.x, p.in_plane.x);
  EXPECT_EQ(p.position.y, p.in_plane.y);
  EXPECT_EQ(p.position.z, p.in_plane.z);
}

TEST(OrbitPosition, KeepsThePlaneVectorBesideTheTurnedOne) {
  const double a = 30.11;
  const double ecc = 0.2;
  const double ecc_anomaly = 1.1;
  const OrbitPosition p = orbit_position(ecc_anomaly, ecc, a, OrbitOrientation{0.8, 2.3, 0.5});
  EXPECT_DOUBLE_EQ(p.in_plane.x, a * (std::cos(ecc_anomaly) - ecc));
  EXPECT_EQ(p.in_plane.z, 0);
  // The distance from the focus is a (1 − e cos E), in either frame.
  const double distance = a * (1 - ecc * std::cos(ecc_anomaly));
  EXPECT_NEAR(std::hypot(p.in_plane.x, p.in_plane.y), distance, 1e-13);
  EXPECT_NEAR(std::hypot(p.position.x, p.position.y, p.position.z), distance, 1e-13);
  EXPECT_GT(std::fabs(p.position.z), 0);
}

TEST(OrbitPosition, NegativeEccentricityIsTheSameEllipseFromItsOtherEnd) {
  // With −e the pericentre lies where +e has its apocentre: E + π on the
  // negative orbit is the point opposite E on the positive one.
  const double a = 30.11;
  const double ecc = 0.4854;
  const OrbitOrientation orientation{0.3, 1.9, 0.03};
  for (const double ecc_anomaly : {-2.0, 0.0, 0.7, 3.0}) {
    SCOPED_TRACE(ecc_anomaly);
    const Vec3 positive = orbit_position(ecc_anomaly, ecc, a, orientation).position;
    const Vec3 negative =
        orbit_position(ecc_anomaly + std::numbers::pi, -ecc, a, orientation).position;
    EXPECT_NEAR(negative.x, -positive.x, 1e-13);
    EXPECT_NEAR(negative.y, -positive.y, 1e-13);
    EXPECT_NEAR(negative.z, -positive.z, 1e-13);
  }
}

TEST(OrbitRotate, ZeroAnglesLeaveTheVectorAlone) {
  const Vec3 v{1.5, -7.25, 0.125};
  const Vec3 turned = orbit_rotate(v, OrbitOrientation{});
  EXPECT_EQ(turned.x, v.x);
  EXPECT_EQ(turned.y, v.y);
  EXPECT_EQ(turned.z, v.z);
}

}  // namespace
}  // namespace trident
