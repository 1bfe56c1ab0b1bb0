// Whole turns taken off an angle: bit for bit std::fmod's remainder, the
// sign of a zero included, on the edges where the quotient's rounding
// could miss a turn and on angles drawn at random of every size.

#include "moons/whole_turns.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace trident {
namespace {

void expect_as_fmod(double degrees) {
  const double expected = std::fmod(degrees, 360.0);
  const double quick = degrees_without_whole_turns(degrees);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(expected))
      << degrees << ": " << quick << " instead of " << expected;
}

TEST(WholeTurns, AreThoseOfTheLibrarysRemainder) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double edges[] = {0.0,
                          -0.0,
                          360.0,
                          -360.0,
                          720.0,
                          -1080.0,
                          359.99999999999994,
                          -359.99999999999994,
                          std::nextafter(720.0, 0.0),
                          std::nextafter(720.0, 1e9),
                          std::nextafter(-720.0, 0.0),
                          360.0 * 1234567,
                          std::nextafter(360.0 * 1234567, 0.0),
                          -360.0 * 7654321,
                          std::nextafter(0x1p43, 0.0),
                          0x1p43,
                          -0x1p43,
                          1e300,
                          5e-324,
                          infinity,
                          -infinity,
                          std::nan("")};
  for (const double degrees : edges) {
    if (std::isnan(degrees)) {
      EXPECT_TRUE(std::isnan(degrees_without_whole_turns(degrees)));
      continue;
    }
    expect_as_fmod(degrees);
  }
  std::mt19937_64 random(360);
  std::uniform_real_distribution<double> size(-12, 20);
  for (int n = 0; n < 200000; ++n) {
    // Fitted angles' sizes (a few hundred thousand degrees) and around them,
    // and whole turns a last place off.
    const double magnitude = std::pow(10.0, size(random));
    double degrees = n % 2 == 0 ? magnitude : -magnitude;
    if (n % 5 == 0) degrees = std::nextafter(360.0 * std::round(degrees / 360), degrees);
    expect_as_fmod(degrees);
  }
}

}  // namespace
}  // namespace trident
