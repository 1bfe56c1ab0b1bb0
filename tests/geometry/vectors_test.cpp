#include "geometry/vectors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/constants.hpp"

namespace trident {
namespace {

// Reference values given to ten decimals agree to within half a unit of the last.
constexpr double ten_decimals = 5e-11;
// Values that are exact sums of the eight-decimal constants agree to rounding.
constexpr double rounding = 1e-14;

TEST(RotateVector, MultipliesMatrixByVector) {
  Mat3 identity;
  identity(0, 0) = identity(1, 1) = identity(2, 2) = 1;
  const Vec3 v{1.5, -2.25, 3.125};
  const Vec3 same = rotate_vector(identity, v);
  EXPECT_EQ(same.x, v.x);
  EXPECT_EQ(same.y, v.y);
  EXPECT_EQ(same.z, v.z);

  Mat3 z_to_x;
  z_to_x(0, 2) = 1;
  const Vec3 moved = rotate_vector(z_to_x, Vec3{0, 0, 5});
  EXPECT_EQ(moved.x, 5);
  EXPECT_EQ(moved.y, 0);
  EXPECT_EQ(moved.z, 0);
}

TEST(RotateVector, SumsColumnsInOrderFromZero) {
  // 1 + 1e16 loses the 1, so only the order 0, 1, 2 gives exactly 0; the
  // reverse order would give 1.
  Mat3 matrix;
  matrix(1, 0) = 1;
  matrix(1, 1) = 1e16;
  matrix(1, 2) = -1e16;
  EXPECT_EQ(rotate_vector(matrix, Vec3{1, 1, 1}).y, 0);
}

TEST(NormalizeAngle, ReducesWithTheEightDecimalTurn) {
  struct Case {
    const char* name;
    double angle;
    double reduced;
  };
  const Case cases[] = {
      {"negative half radian", -0.5, 5.7831853},
      {"just over one turn", 7, 0.7168147},
      // A full-precision turn would give 5.7522204 after fifteen turns.
      {"fifteen turns and more", 100, 5.7522205},
      {"zero", 0, 0},
      {"one turn", two_pi, 0},
      {"minus one turn", -two_pi, 0},
      {"below a turn", 6.2831852, 6.2831852},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(normalize_angle(c.angle), c.reduced, rounding);
  }
}

TEST(NormalizeAngle, TinyNegativeAngleBecomesAFullTurn) {
  // Adding two_pi to -1e-17 cannot change two_pi, so the result is the upper end.
  EXPECT_EQ(normalize_angle(-1e-17), two_pi);
}

TEST(ToPolar, QuadrantsAxesAndSignedZeros) {
  struct Case {
    const char* name;
    double x;
    double y;
    double angle;
    double radius;
  };
  const Case cases[] = {
      {"origin", 0, 0, 0, 0},
      {"origin with negative zeros", -0.0, -0.0, 0, 0},
      {"positive x axis", 2, 0, 0, 2},
      {"positive x axis, y negative zero", 2, -0.0, 0, 2},
      {"negative x axis", -2, 0, pi, 2},
      {"negative x axis, y negative zero", -2, -0.0, pi, 2},
      {"positive y axis", 0, 2, pi / 2, 2},
      {"positive y axis, x negative zero", -0.0, 2, pi / 2, 2},
      {"negative y axis", 0, -3, -pi / 2 + two_pi, 3},
      {"negative y axis, x negative zero", -0.0, -3, -pi / 2 + two_pi, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Polar polar = to_polar(c.x, c.y);
    EXPECT_EQ(polar.angle, c.angle);
    EXPECT_EQ(polar.radius, c.radius);
  }
}

TEST(ToPolar, ListedAngles) {
  struct Case {
    const char* name;
    double x;
    double y;
    double angle;
    double radius;
  };
  const Case cases[] = {
      {"negative x axis", -2, 0, 3.14159265, 2},
      {"positive y axis", 0, 2, 1.570796325, 2},
      {"negative y axis", 0, -3, 4.712388975, 3},
      {"fourth quadrant", 1, -1, 5.4977871366, std::sqrt(2.0)},
      {"second quadrant", -1, 1, 2.3561944866, std::sqrt(2.0)},
      {"third quadrant", -1, -1, 3.9269908134, std::sqrt(2.0)},
      {"first quadrant", 3, 4, 0.9272952180, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Polar polar = to_polar(c.x, c.y);
    EXPECT_NEAR(polar.angle, c.angle, ten_decimals);
    EXPECT_DOUBLE_EQ(polar.radius, c.radius);
  }
}

TEST(FromPolar, OriginStaysAtOrigin) {
  const PlaneXY back = from_polar(to_polar(0, 0));
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
}

TEST(FromPolar, UndoesToPolarInEveryQuadrant) {
  // The half turn added for the left half-plane is the eight-decimal pi, so a
  // point comes back within about 4e-9 of its radius.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-50, 50);
  for (int n = 0; n < 1000; ++n) {
    const double x = coordinate(random);
    const double y = coordinate(random);
    const Polar polar = to_polar(x, y);
    ASSERT_GE(polar.angle, 0);
    ASSERT_LT(polar.angle, two_pi);
    const PlaneXY back = from_polar(polar);
    ASSERT_NEAR(back.x, x, 1e-8 * polar.radius) << x << ", " << y;
    ASSERT_NEAR(back.y, y, 1e-8 * polar.radius) << x << ", " << y;
  }
}

TEST(EclipticToEquatorial, TurnsByTheObliquity) {
  struct Case {
    const char* name;
    double ecliptic_y;
    double ecliptic_z;
    double equatorial_y;
    double equatorial_z;
  };
  const Case cases[] = {
      {"ecliptic y axis", 1, 0, 0.9174820602, 0.3977771603},
      // Through the angle pi/2 + obliquity = 1.979889134.
      {"ecliptic pole", 0, 1, -0.3977771587, 0.9174820609},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlaneXY equatorial = ecliptic_to_equatorial(c.ecliptic_y, c.ecliptic_z);
    EXPECT_NEAR(equatorial.x, c.equatorial_y, ten_decimals);
    EXPECT_NEAR(equatorial.y, c.equatorial_z, ten_decimals);
  }
}

TEST(EclipticToEquatorial, AgreesWithTheRotationAboutTheEquinox) {
  // y' = y cos ε − z sin ε, z' = y sin ε + z cos ε, up to the eight-decimal pi.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-40, 40);
  for (int n = 0; n < 1000; ++n) {
    const double y = coordinate(random);
    const double z = coordinate(random);
    const PlaneXY equatorial = ecliptic_to_equatorial(y, z);
    const double scale = 1e-8 * std::hypot(y, z);
    ASSERT_NEAR(equatorial.x, y * std::cos(obliquity) - z * std::sin(obliquity), scale);
    ASSERT_NEAR(equatorial.y, y * std::sin(obliquity) + z * std::cos(obliquity), scale);
  }
}

}  // namespace
}  // namespace trident
