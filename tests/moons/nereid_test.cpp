#include "moons/nereid.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/constants.hpp"
#include "moons/moon_instants.hpp"
#include "moons/sky_offsets.hpp"

namespace trident {
namespace {

using moon_test::is_finite;
using moon_test::length_of;

constexpr double nereid_semi_major = 7470.43;  // plot units
// The arguments at J2000 are given to seven decimals of a century and five of
// a degree.
constexpr double seven_decimals = 6e-8;
constexpr double five_decimals = 6e-6;
// Rotations keep the distance to rounding, relative to the orbit's size.
constexpr double distance_rounding = 1e-12;

double degrees(double radians) {
  return radians * 180 / pi;
}

TEST(NereidElements, ArgumentsAtJ2000) {
  const MoonTimes times = moon_time_arguments(0);
  ASSERT_EQ(times.nereid_days, 17864.5);
  EXPECT_NEAR(times.nereid_centuries, 0.4891034, seven_decimals);
  const NereidElements el = nereid_elements(times.nereid_days, times.nereid_centuries);
  EXPECT_NEAR(degrees(el.theta), 284.21079, five_decimals);
  EXPECT_NEAR(degrees(el.lambda), 160.52971, five_decimals);
}

TEST(NereidPosition, DistanceFollowsTheEccentricAnomalyAtEveryInstant) {
  std::vector<MoonTimes> instants;
  for (const double jd : moon_test::modern_julian_days()) {
    instants.push_back(moon_time_arguments(moon_test::centuries_of(jd)));
  }
  for (const double t : moon_test::far_centuries()) instants.push_back(moon_time_arguments(t));

  for (const MoonTimes& times : instants) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << times.jd_now);
    const NereidElements el = nereid_elements(times.nereid_days, times.nereid_centuries);
    // The reduced arguments stay within their turns; the orbit stays an ellipse.
    EXPECT_TRUE(el.theta >= 0 && el.theta < two_pi);
    EXPECT_TRUE(el.lambda >= 0 && el.lambda < pi);
    EXPECT_TRUE(el.mean_anomaly >= 0 && el.mean_anomaly < two_pi);
    EXPECT_TRUE(el.ecc > 0.7 && el.ecc < 0.8) << el.ecc;

    const MoonVector v = nereid_position(times.nereid_days, times.nereid_centuries);
    ASSERT_TRUE(is_finite(v.before_precession) && is_finite(v.position));
    const double distance = nereid_semi_major * (1 - el.ecc * std::cos(el.ecc_anomaly));
    EXPECT_NEAR(length_of(v.before_precession), distance, distance_rounding * nereid_semi_major);
    EXPECT_NEAR(length_of(v.position), distance, distance_rounding * nereid_semi_major);
  }
}

}  // namespace
}  // namespace trident
