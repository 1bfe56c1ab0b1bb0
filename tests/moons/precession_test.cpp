/*
 * Pins the precession matrix at one past epoch, where the signs give the sense of the turn, at
 * J2000, where the turn must vanish, and at epochs up to 1000 centuries either way, where only
 * orthonormality is checked.
 */
#include "moons/precession.hpp"

#include <gtest/gtest.h>

namespace trident {
namespace {

// The matrix at T = −0.5 is given to eight decimals.
constexpr double eight_decimals = 5e-9;
// An orthonormal matrix keeps the identity to a few units of the last place.
constexpr double double_precision = 1e-14;

TEST(PrecessionMatrix, HalfACenturyBeforeJ2000) {
  struct Case {
    int row;
    int column;
    double value;
  };
  const Case cases[] = {
      {0, 0, 0.99992571},  {0, 1, 0.01117889},  {0, 2, 0.00485898},
      {1, 0, -0.01117889}, {1, 1, 0.99993751},  {1, 2, -0.00002716},
      {2, 0, -0.00485898}, {2, 1, -0.00002716}, {2, 2, 0.99998819},
  };
  // Swapping rows and columns would flip the signs of the 0.0112 and 0.0049 terms, so these values
  // catch a transposed matrix, which the orthonormality test lets through.
  const Mat3 p = precession_matrix(-0.5);
  for (const Case& c : cases) {
    EXPECT_NEAR(p(c.row, c.column), c.value, eight_decimals)
        << "element (" << c.row << ", " << c.column << ")";
  }
}

TEST(PrecessionMatrix, IsTheIdentityAtJ2000) {
  const Mat3 p = precession_matrix(0);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(p(r, c), r == c ? 1.0 : 0.0) << "element (" << r << ", " << c << ")";
    }
  }
}

TEST(PrecessionMatrix, IsOrthonormalAtEveryEpoch) {
  for (const double t : {-1000.0, -20.0, -0.5, 0.37, 3.0, 250.0, 1000.0}) {
    SCOPED_TRACE(t);
    const Mat3 p = precession_matrix(t);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        double dot = 0;
        // Row 0 must give 1 with itself and 0 with row 1 or 2.
        for (int k = 0; k < 3; ++k) dot += p(r, k) * p(c, k);
        EXPECT_NEAR(dot, r == c ? 1.0 : 0.0, double_precision) << "rows " << r << ", " << c;
      }
    }
  }
}

}  // namespace
}  // namespace trident
