/*
 * Follows an instant through the moons' pipeline: centuries from J2000 become day counts in
 * MoonTimes, these become positions, and with Neptune's geometry the positions become depth and
 * sky offsets in disk radii. Triton is index 0 and Nereid index 1 throughout. The last argument of
 * moon_sky_offsets picks north up (0) or south up (1).
 */
#include "moons/sky_offsets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "moons/moon_instants.hpp"
#include "moons/nereid.hpp"
#include "moons/triton.hpp"

namespace trident {
namespace {

using moon_test::centuries_of;

// Julian Days near 2.4 million carry about 5e-10 days of rounding.
constexpr double day_rounding = 1e-8;
// The offsets at J2000 are given to five decimals of a disk radius.
constexpr double five_decimals = 6e-6;
// A half turn by the eight-decimal pi flips a sky offset to within about
// 4e-9 of its size.
constexpr double half_turn_rounding = 1e-8;
// Triton's distance in disk radii, 480.68 / 33.5.
constexpr double triton_distance = 480.68 / 33.5;
// Near 14.35 neighbouring doubles lie about 1.8e-15 apart, so this allows several thousand last
// places of accumulated rounding.
constexpr double distance_rounding = 1e-11;

TEST(MoonTimeArguments, DayCountsFromEachTheorysEpoch) {
  struct Case {
    const char* name;
    double t_now;
    double jd_now;
    double triton_days;
    double nereid_days;
  };
  // The epochs lie 398 days apart, so the two counts differ by 398 in each row. For T = -0.5 the
  // Julian Day is 2451545 - 0.5 * 36525 = 2433282.5, which is day 0 for Triton and day -398 for
  // Nereid.
  const Case cases[] = {
      {"J2000", 0, 2451545, 18262.5, 17864.5},
      {"Triton's epoch", -0.5, 2433282.5, 0, -398},
      {"Nereid's epoch", centuries_of(2433680.5), 2433680.5, 398, 0},
      {"the span's last instant", 1000, 38976545, 36543262.5, 36542864.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoonTimes times = moon_time_arguments(c.t_now);
    EXPECT_NEAR(times.jd_now, c.jd_now, day_rounding);
    EXPECT_NEAR(times.triton_days, c.triton_days, day_rounding);
    EXPECT_NEAR(times.nereid_days, c.nereid_days, day_rounding);
    EXPECT_NEAR(times.nereid_centuries, c.nereid_days / 36525, day_rounding / 36525);
  }
}

TEST(MoonTimeArguments, LightTimeMovesOnlyTheMoonsBack) {
  constexpr double t_now = 0.2;
  constexpr double light_time_days = 0.1796;
  const MoonTimes shown = moon_time_arguments(t_now);
  const MoonTimes seen = moon_time_arguments(t_now, light_time_days);
  EXPECT_EQ(seen.jd_now, shown.jd_now);
  EXPECT_NEAR(seen.triton_days, shown.triton_days - light_time_days, day_rounding);
  EXPECT_NEAR(seen.nereid_days, shown.nereid_days - light_time_days, day_rounding);

  // No light time is the instant itself, bit for bit.
  const MoonTimes none = moon_time_arguments(t_now, 0);
  EXPECT_EQ(none.triton_days, shown.triton_days);
  EXPECT_EQ(none.nereid_days, shown.nereid_days);
  EXPECT_EQ(none.nereid_centuries, shown.nereid_centuries);

  // Triton's pole is taken at the same earlier instant as its day count.
  const Vec3 triton = moon_position(0, t_now, seen);
  // moon_position is handed the uncorrected t_now, so the earlier century has to come from the
  // light time held in seen, here 0.1796 / 36525 or about 4.9e-6 centuries. The comparison is
  // exact, so even a reordering of that arithmetic can fail it.
  const Vec3 expected = triton_position(t_now - light_time_days / 36525, seen.triton_days).position;
  EXPECT_EQ(triton.x, expected.x);
  EXPECT_EQ(triton.y, expected.y);
  EXPECT_EQ(triton.z, expected.z);
  const Vec3 nereid = moon_position(1, t_now, seen);
  const Vec3 nereid_expected = nereid_position(seen.nereid_days, seen.nereid_centuries).position;
  EXPECT_EQ(nereid.x, nereid_expected.x);
  EXPECT_EQ(nereid.y, nereid_expected.y);
  EXPECT_EQ(nereid.z, nereid_expected.z);
}

TEST(MoonSkyOffsets, TritonAtJ2000) {
  const NeptuneGeometry neptune = neptune_ephemeris(0);
  const SkyOffset triton = moon_sky_offsets(0, moon_time_arguments(0), neptune, 0)[0];
  // The three values agree with Triton's orbit: the root of 8.60099² + 6.48391² + 9.47976² is
  // 14.3487, its distance in disk radii.
  EXPECT_NEAR(triton.depth, 8.60099, five_decimals);
  EXPECT_NEAR(triton.sky_x, 6.48391, five_decimals);
  EXPECT_NEAR(triton.sky_y, 9.47976, five_decimals);
}

TEST(MoonSkyOffsets, SouthUpTurnsBothMoonsByAHalfTurnAtEveryInstant) {
  std::vector<double> centuries;
  for (const double jd : moon_test::modern_julian_days(1000)) centuries.push_back(centuries_of(jd));
  for (const double t : moon_test::far_centuries()) centuries.push_back(t);

  for (const double t : centuries) {
    SCOPED_TRACE(testing::Message() << "T = " << t);
    const NeptuneGeometry neptune = neptune_ephemeris(t);
    const MoonTimes times = moon_time_arguments(t);
    const auto north = moon_sky_offsets(t, times, neptune, 0);
    const auto south = moon_sky_offsets(t, times, neptune, 1);
    for (int moon = 0; moon < 2; ++moon) {
      SCOPED_TRACE(moon == 0 ? "Triton" : "Nereid");
      const SkyOffset& n = north[moon];
      const SkyOffset& s = south[moon];
      ASSERT_TRUE(std::isfinite(n.depth) && std::isfinite(n.sky_x) && std::isfinite(n.sky_y));
      ASSERT_TRUE(std::isfinite(s.depth) && std::isfinite(s.sky_x) && std::isfinite(s.sky_y));
      // The tolerance scales with the whole offset, not with one coordinate: an inexact half turn
      // leaks a little of sky_y into sky_x, which would break a bound relative to sky_x when that
      // is near zero.
      const double on_sky = std::hypot(n.sky_x, n.sky_y);
      EXPECT_EQ(s.depth, n.depth);
      EXPECT_NEAR(s.sky_x, -n.sky_x, half_turn_rounding * on_sky);
      EXPECT_NEAR(s.sky_y, -n.sky_y, half_turn_rounding * on_sky);
    }
    // Triton's orbit has a constant radius, so its distance can be checked at each instant;
    // Nereid's varies along its eccentric orbit.
    const SkyOffset& triton = north[0];
    EXPECT_NEAR(moon_test::length_of({triton.depth, triton.sky_x, triton.sky_y}), triton_distance,
                distance_rounding);
  }
}

}  // namespace
}  // namespace trident
