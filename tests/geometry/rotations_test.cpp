/*
 * Checks the orbit, pole and sky rotation matrices in two ways: fixed angles with known images pin
 * the axis and sense of a turn, and random angles confirm that the rows stay orthonormal. Whole
 * matrices are compared with a built identity, while the other tests rotate one vector and look at
 * its components. Tolerances are zero where the sines and cosines are exact, and wider where the
 * eight-decimal pi enters.
 */
#include "geometry/rotations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/constants.hpp"

namespace trident {
namespace {

// The pole's column is given to nine decimals.
constexpr double nine_decimals = 5e-10;
// The eight-decimal pi leaves its quarter turn about 1.8e-9 short.
constexpr double short_pi = 1e-8;
// A product of rotation matrices keeps the identity to a few units of the
// last place.
constexpr double double_precision = 1e-15;

// A tolerance of 0 demands equality, though −0 still matches 0, so a negated zero sine passes.
void expect_matrix_near(const Mat3& actual, const Mat3& expected, double tolerance) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element (" << r << ", " << c << ")";
    }
  }
}

// Only the diagonal is written, so this relies on a new Mat3 starting with zeros.
Mat3 identity() {
  Mat3 m;
  m(0, 0) = m(1, 1) = m(2, 2) = 1;
  return m;
}

// Element (r, c) is the dot product of rows r and c, so an identity result means unit rows at
// right angles.
Mat3 times_transpose(const Mat3& m) {
  Mat3 product;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      for (int k = 0; k < 3; ++k) {
        product(r, c) += m(r, k) * m(c, k);
      }
    }
  }
  return product;
}

TEST(OrbitMatrix, ZeroAnglesGiveTheIdentity) {
  expect_matrix_near(orbit_matrix(0, 0, 0), identity(), 0);
}

TEST(OrbitMatrix, WithoutInclinationTurnsAboutZByPericentrePlusNode) {
  // A circular orbit of radius a at eccentric anomaly E lies at ω + Ω + E.
  const double arg_peri = 0.7;
  const double node = 2.1;
  const double ecc_anomaly = -0.4;
  const double a = 3;
  const Vec3 in_plane{a * std::cos(ecc_anomaly), a * std::sin(ecc_anomaly), 0};
  const Vec3 turned = rotate_vector(orbit_matrix(arg_peri, node, 0), in_plane);
  // Turns about one axis add: 0.7 + 2.1 − 0.4 = 2.4, which puts the point near (−2.212, 2.026).
  const double angle = arg_peri + node + ecc_anomaly;
  EXPECT_NEAR(turned.x, a * std::cos(angle), 1e-14);
  EXPECT_NEAR(turned.y, a * std::sin(angle), 1e-14);
  EXPECT_EQ(turned.z, 0);
}

TEST(OrbitMatrix, QuarterTurnInclinationRaisesTheOrbitYAxis) {
  const Mat3 m = orbit_matrix(0, 0, pi / 2);
  // The sine of a slightly short quarter turn misses 1 by only half the square of the gap, about
  // 1.6e-18, hence a tighter bound than for the components near 0.
  EXPECT_NEAR(m(2, 1), 1, double_precision);
  const Vec3 x_axis = rotate_vector(m, Vec3{1, 0, 0});
  EXPECT_EQ(x_axis.x, 1);
  EXPECT_EQ(x_axis.y, 0);
  EXPECT_EQ(x_axis.z, 0);
  const Vec3 y_axis = rotate_vector(m, Vec3{0, 1, 0});
  EXPECT_NEAR(y_axis.x, 0, short_pi);
  EXPECT_NEAR(y_axis.y, 0, short_pi);
  EXPECT_NEAR(y_axis.z, 1, double_precision);
}

TEST(PoleMatrix, SendsThePoleToZ) {
  const Vec3 pole{std::cos(pole_dec) * std::cos(pole_ra), std::cos(pole_dec) * std::sin(pole_ra),
                  std::sin(pole_dec)};
  const Vec3 in_pole_frame = rotate_vector(pole_matrix(pole_ra, pole_dec), pole);
  EXPECT_NEAR(in_pole_frame.x, 0, short_pi);
  EXPECT_NEAR(in_pole_frame.y, 0, short_pi);
  EXPECT_NEAR(in_pole_frame.z, 1, short_pi);
}

TEST(PoleMatrix, CelestialNorthIsItsThirdColumn) {
  const Vec3 north = rotate_vector(pole_matrix(pole_ra, pole_dec), Vec3{0, 0, 1});
  // North's z is its dot product with the pole, sin(pole_dec), and x is −cos(pole_dec); the right
  // ascension turns about north itself and drops out.
  EXPECT_NEAR(north.x, -0.758752587, nine_decimals);
  EXPECT_EQ(north.y, 0);
  EXPECT_NEAR(north.z, 0.651378931, nine_decimals);
}

TEST(SkyMatrix, EarthOnThePoleFrameXAxisGivesTheIdentity) {
  expect_matrix_near(sky_matrix(0, 0), identity(), 0);
}

TEST(SkyMatrix, EarthAtQuarterLongitude) {
  // The pole-frame y axis then points at the Earth, and x to the observer's left.
  const Mat3 m = sky_matrix(pi / 2, 0);
  const Vec3 from_y = rotate_vector(m, Vec3{0, 1, 0});
  EXPECT_NEAR(from_y.x, 1, double_precision);
  EXPECT_NEAR(from_y.y, 0, short_pi);
  EXPECT_EQ(from_y.z, 0);
  const Vec3 from_x = rotate_vector(m, Vec3{1, 0, 0});
  EXPECT_NEAR(from_x.x, 0, short_pi);
  EXPECT_NEAR(from_x.y, -1, double_precision);
  EXPECT_EQ(from_x.z, 0);
}

TEST(RotationMatrices, AreOrthogonalForAnyAngles) {
  std::mt19937 random(2024);
  // Ten radians either way is more than a full turn, so unreduced angles are covered too.
  std::uniform_real_distribution<double> angle(-10, 10);
  for (int n = 0; n < 500; ++n) {
    const double a = angle(random);
    const double b = angle(random);
    const double c = angle(random);
    SCOPED_TRACE(testing::Message() << "angles " << a << ", " << b << ", " << c);
    expect_matrix_near(times_transpose(orbit_matrix(a, b, c)), identity(), double_precision);
    expect_matrix_near(times_transpose(pole_matrix(a, b)), identity(), double_precision);
    expect_matrix_near(times_transpose(sky_matrix(a, b)), identity(), double_precision);
  }
}

}  // namespace
}  // namespace trident
