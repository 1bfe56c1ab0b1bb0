#include "moons/triton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/constants.hpp"
#include "moons/moon_instants.hpp"

namespace trident {
namespace {

using moon_test::centuries_of;
using moon_test::is_finite;
using moon_test::length_of;

constexpr double triton_epoch_jd = 2433282.5;
constexpr double triton_radius = 480.68;  // plot units

// The angles at J2000 are given to five decimals of a degree, the vectors to
// three decimals of a plot unit.
constexpr double five_decimals = 6e-6;
constexpr double three_decimals = 6e-4;
// Rotations keep the orbit's radius to rounding.
constexpr double radius_rounding = 1e-9;

// Triton turns 61.2588532° a day along its orbit: one minute of it is a chord
// of 0.3569 plot units. Neighbouring minutes may differ by that and a little
// more, for the node's and the pole's own motion.
constexpr double one_minute_of_motion = 0.3569;
constexpr double motion_margin = 0.01;

double degrees(double radians) {
  return radians * 180 / pi;
}

Vec3 triton_at(double jd) {
  return triton_position(centuries_of(jd), jd - triton_epoch_jd).position;
}

TEST(ArcSine, QuotientFormAndItsLimits) {
  struct Case {
    const char* name;
    double x;
    double arc_sine;
    double arc_cosine;
  };
  const Case cases[] = {
      {"zero", 0, 0, pi / 2},
      {"one half", 0.5, 0.5235987755982989, pi / 2 - 0.5235987755982989},
      {"minus one half", -0.5, -0.5235987755982989, pi / 2 + 0.5235987755982989},
      {"plus one", 1, pi / 2, 0},
      {"minus one", -1, -pi / 2, pi},
      {"rounded past plus one", 1 + 1e-15, pi / 2, 0},
      {"rounded past minus one", -1 - 1e-15, -pi / 2, pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(arc_sine(c.x), c.arc_sine);
    EXPECT_DOUBLE_EQ(arc_cosine(c.x), c.arc_cosine);
  }
}

TEST(TritonAngles, AtJ2000) {
  const TritonAngles a = triton_angles(0, 18262.5);
  struct Case {
    const char* name;
    double value_degrees;
    double expected;
  };
  const Case cases[] = {
      {"N", degrees(a.pole_argument), 359.28},
      {"pole right ascension", degrees(a.ref_pole_ra), 298.68859},
      {"pole declination", degrees(a.ref_pole_dec), 40.74015},
      {"node on the reference plane", degrees(a.node_on_ref), 180.30400},
      {"A", degrees(a.node_arc), 180.11576},
      {"node on the equator", degrees(a.orbit_node), 568.80435},
      {"inclination to the equator", degrees(a.orbit_incl), 109.73610},
      {"arc between the nodes", degrees(a.node_to_node), -0.24471},
      {"argument of latitude", degrees(a.arg_latitude), 60.47485},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.value_degrees, c.expected, five_decimals) << c.name;
  }
}

TEST(TritonPosition, AtJ2000BeforeAndAfterPrecession) {
  const MoonVector v = triton_position(0, 18262.5);
  struct Case {
    const char* name;
    Vec3 actual;
    Vec3 expected;
  };
  const Case cases[] = {
      {"before precession", v.before_precession, {-275.625, 9.631, 393.689}},
      {"after precession", v.position, {-273.584, 12.701, 395.024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.actual.x, c.expected.x, three_decimals);
    EXPECT_NEAR(c.actual.y, c.expected.y, three_decimals);
    EXPECT_NEAR(c.actual.z, c.expected.z, three_decimals);
  }
}

TEST(TritonPosition, KeepsItsRadiusAtEveryInstant) {
  std::vector<double> centuries;
  for (const double jd : moon_test::modern_julian_days()) centuries.push_back(centuries_of(jd));
  for (const double t : moon_test::far_centuries()) centuries.push_back(t);
  for (const double t : centuries) {
    const MoonVector v = triton_position(t, t * 36525 + 2451545 - triton_epoch_jd);
    ASSERT_TRUE(is_finite(v.before_precession) && is_finite(v.position)) << "T = " << t;
    EXPECT_NEAR(length_of(v.before_precession), triton_radius, radius_rounding) << "T = " << t;
    EXPECT_NEAR(length_of(v.position), triton_radius, radius_rounding) << "T = " << t;
  }
}

// Ω_L = 151.401° + 0.57806° a Julian year passes a multiple of 180° once in
// about 311 years; there the orbit's node on the reference plane meets the
// reference plane's node on the equator. The crossing k gives Ω_L = 180° k.
double node_crossing_jd(int k) {
  return triton_epoch_jd + (180.0 * k - 151.401) * 365.25 / 0.57806;
}

// The largest step between neighbouring minutes over ±half_span_days about a
// Julian Day; fails on the first position that is not finite.
double largest_minute_step(double centre_jd, double half_span_days) {
  constexpr double minutes_per_day = 1440;
  const int half_span = static_cast<int>(half_span_days * minutes_per_day);
  double largest = 0;
  Vec3 previous = triton_at(centre_jd - half_span / minutes_per_day);
  for (int minute = -half_span + 1; minute <= half_span; ++minute) {
    const double jd = centre_jd + minute / minutes_per_day;
    const Vec3 p = triton_at(jd);
    if (!is_finite(p)) {
      ADD_FAILURE() << "no position at JD " << std::to_string(jd);
      return INFINITY;
    }
    largest = std::fmax(largest, length_of({p.x - previous.x, p.y - previous.y, p.z - previous.z}));
    previous = p;
  }
  return largest;
}

TEST(TritonPosition, MovesSmoothlyThroughEveryNodeCrossing) {
  // The crossing near JD 2451352.9 and those within 3000 years of it.
  for (int k = -9; k <= 10; ++k) {
    const double jd = node_crossing_jd(k);
    SCOPED_TRACE("node crossing at JD " + std::to_string(jd));
    EXPECT_LE(largest_minute_step(jd, 2), one_minute_of_motion + motion_margin);
  }
  EXPECT_NEAR(node_crossing_jd(1), 2451352.9, 0.05);
}

TEST(TritonPosition, MovesSmoothlyInTheMonthsAboutTheNodeCrossing) {
  // Wide enough to take in the instants where the orbit's inclination goes
  // over from its limiting value near the crossing to the ordinary one.
  EXPECT_LE(largest_minute_step(node_crossing_jd(1), 60), one_minute_of_motion + motion_margin);
}

}  // namespace
}  // namespace trident
