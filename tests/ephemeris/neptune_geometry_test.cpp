/*
 * Checks where Neptune stands and how its pole is tilted as seen from the Earth, first against
 * listed numbers, then as ranges that must hold over the accepted span. Time t counts centuries
 * from J2000, so 0.1 is ten years. Some tests run the steps singly: a pole matrix turns the
 * Earth-to-Neptune vector into the Earth's longitude and latitude in the pole frame, these give
 * the sky matrix, and that gives the position angle of the pole. The two tests over the span share
 * one range check.
 */
#include "ephemeris/neptune_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"
#include "time/accepted_span.hpp"

namespace trident {
namespace {

// Tolerances: half a unit in the last decimal given.
constexpr double five_decimals = 5e-6;
constexpr double six_decimals = 5e-7;
constexpr double seven_decimals = 5e-8;
constexpr double nine_decimals = 5e-10;
// The eight-decimal pi leaves right angles short by a few 1e-9 rad.
constexpr double short_pi = 1e-8;

TEST(NeptuneEphemeris, ListedGeometry) {
  struct Case {
    const char* name;
    double t;
    double geo_distance;
    double earth_lat_pf;
    double earth_lon_pf;
    double pole_position_angle_rad;
    double distance_mag_term;
  };
  const Case cases[] = {
      {"J2000", 0, 31.084797, -0.5127481, 3.3220375, 6.1383799, 14.86113},
      {"ten years before", -0.1, 31.252608, -0.4561181, 2.9091138, 0.1897858, 14.87946},
      {"ten years after", 0.1, 30.778003, -0.4938454, 3.7481830, 5.8213632, 14.83221},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NeptuneGeometry g = neptune_ephemeris(c.t);
    EXPECT_NEAR(g.geo_distance, c.geo_distance, six_decimals);
    EXPECT_NEAR(g.earth_lat_pf, c.earth_lat_pf, seven_decimals);
    EXPECT_NEAR(g.earth_lon_pf, c.earth_lon_pf, seven_decimals);
    EXPECT_NEAR(g.pole_position_angle_rad, c.pole_position_angle_rad, seven_decimals);
    // This is 5 log10 of the product of the two distances: at J2000, 30.177115 times 31.084797 is
    // about 938.05, whose logarithm 2.972226 gives 14.86113.
    EXPECT_NEAR(g.distance_mag_term, c.distance_mag_term, five_decimals);
    // Celestial north in the pole frame is the same at every instant.
    EXPECT_NEAR(g.north_in_pole_frame.x, -0.758752587, nine_decimals);
    EXPECT_EQ(g.north_in_pole_frame.y, 0);
    // The frame's z axis is the pole, so this is the sine of the pole's declination; with x it
    // makes a vector of length one.
    EXPECT_NEAR(g.north_in_pole_frame.z, 0.651378931, nine_decimals);
  }
}

TEST(NeptuneEphemeris, VectorsAtJ2000) {
  const NeptuneGeometry g = neptune_ephemeris(0);
  EXPECT_NEAR(g.geo_equatorial.x, 16.769169, six_decimals);
  EXPECT_NEAR(g.geo_equatorial.y, -24.067893, six_decimals);
  EXPECT_NEAR(g.geo_equatorial.z, -10.285724, six_decimals);
  // The distance from the Sun, shorter here than the 31.084797 from the Earth; the vector above is
  // the one from the Earth and has that longer length.
  EXPECT_NEAR(g.helio_distance, 30.177115, six_decimals);
}

TEST(MagnitudeTerm, IsFiveTimesTheDecimalLogarithm) {
  // 2.171472409 is 5 / ln 10 to ten digits.
  EXPECT_NEAR(magnitude_term(10, 10), 10, 1e-8);
  // The ten-digit factor may be off by 5e-10, which times ln 930, about 6.8, stays near 3.4e-9 and
  // so within the tolerance.
  EXPECT_NEAR(magnitude_term(30, 31), 5 * std::log10(30.0 * 31.0), 1e-8);
}

TEST(PolePositionAngle, PoleAtCelestialNorthPointsNorthAtEveryInstant) {
  const Mat3 pole = pole_matrix(pole_ra, pi / 2);
  for (const double t : {-0.3, -0.1, 0.0, 0.05, 0.2}) {
    SCOPED_TRACE(t);
    const EarthInPoleFrame earth = earth_in_pole_frame(neptune_ephemeris(t).geo_equatorial, pole);
    const double angle = pole_position_angle(sky_matrix(earth.earth_lon_pf, earth.earth_lat_pf),
                                             earth.north_in_pole_frame);
    // Exact equality matters because the angle lies between 0 and a full turn: a rounding error
    // just below zero would come out as nearly two_pi, not nearly 0.
    EXPECT_EQ(angle, 0);
  }
}

TEST(PolePositionAngle, PoleAQuarterTurnEastOfNeptunePointsEast) {
  // Neptune on the celestial equator at right ascension 0, its pole on the
  // equator at right ascension 90°.
  const Vec3 geo_equatorial{30, 0, 0};
  const EarthInPoleFrame earth = earth_in_pole_frame(geo_equatorial, pole_matrix(pi / 2, 0));
  const double angle = pole_position_angle(sky_matrix(earth.earth_lon_pf, earth.earth_lat_pf),
                                           earth.north_in_pole_frame);
  // Position angles run from north through east, so a pole pointing east must give a quarter turn;
  // three quarters would mean east and west were swapped.
  EXPECT_NEAR(angle, pi / 2, short_pi);
}

TEST(EarthInPoleFrame, EarthOnThePoleAxisHasARightAngleLatitude) {
  // With the pole at celestial north the Earth seen along the axis has no
  // equatorial component at all; the latitude is then ±π/2, not undefined.
  const Mat3 pole = pole_matrix(0, pi / 2);
  struct Case {
    const char* name;
    Vec3 geo_equatorial;
    double earth_lat_pf;
  };
  // The vector runs from the Earth to Neptune, so a negative z puts the Earth on the north side of
  // the planet. The zero vector has no direction, and its latitude is fixed at 0.
  const Case cases[] = {
      {"Earth above the north pole", {0, 0, -30}, std::numbers::pi / 2},
      {"Earth below the south pole", {0, 0, 30}, -std::numbers::pi / 2},
      {"Earth at Neptune", {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EarthInPoleFrame earth = earth_in_pole_frame(c.geo_equatorial, pole);
    EXPECT_EQ(earth.earth_lat_pf, c.earth_lat_pf);
    // On the axis every longitude is equally right, so only a finite number is required.
    EXPECT_TRUE(std::isfinite(earth.earth_lon_pf));
  }
}

// A failed ASSERT leaves only this function, not the test that called it, so a caller that wants
// to stop has to ask HasFatalFailure itself.
void expect_sound_geometry(const NeptuneGeometry& g) {
  const double values[] = {
      g.geo_equatorial.x, g.geo_equatorial.y, g.geo_equatorial.z,        g.geo_distance,
      g.earth_lat_pf,     g.earth_lon_pf,     g.pole_position_angle_rad, g.helio_distance,
      g.distance_mag_term};
  for (const double v : values) {
    ASSERT_TRUE(std::isfinite(v));
  }
  ASSERT_GT(g.geo_distance, 0);
  ASSERT_GT(g.helio_distance, 0);
  ASSERT_GT(g.earth_lat_pf, -pi / 2);
  ASSERT_LT(g.earth_lat_pf, pi / 2);
  ASSERT_GE(g.earth_lon_pf, 0);
  // Zero is allowed and a full turn is not, so each direction has a single value.
  ASSERT_LT(g.earth_lon_pf, two_pi);
  ASSERT_GE(g.pole_position_angle_rad, 0);
  ASSERT_LT(g.pole_position_angle_rad, two_pi);
}

TEST(NeptuneEphemeris, FiniteAtTheEdgesOfTheAcceptedSpan) {
  // Neptune's eccentricity is about +0.50 at the early edge and −0.49 at the late one.
  for (const double t : {accepted_t_min, -999.99, 999.99, accepted_t_max}) {
    SCOPED_TRACE(t);
    expect_sound_geometry(neptune_ephemeris(t));
  }
}

TEST(NeptuneEphemeris, FiniteAcrossTheAcceptedSpan) {
  // Steps of 0.0731 century are about 7.3 years. The check after each call ends the sweep at the
  // first bad instant instead of repeating the failure for the rest.
  for (double t = accepted_t_min; t <= accepted_t_max; t += 0.0731) {
    SCOPED_TRACE(t);
    expect_sound_geometry(neptune_ephemeris(t));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace trident
