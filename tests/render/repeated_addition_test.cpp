/*
 * Holds add_repeatedly to the exact double and count that plain repeated addition gives, and
 * nearest_pixel to std::nearbyint. step_by_step is the reference, and expect_same_as_loop runs
 * both on the same arguments for the table, count and random tests. The rounding tests rely on the
 * default nearest-even mode, since nearbyint follows the current one.
 */
#include "render/repeated_addition.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace trident {
namespace {

// The plain loop the walk stands for.
RepeatedAddition step_by_step(double from, double step, std::int64_t max_additions, double limit) {
  double y = from;
  std::int64_t k = 0;
  // The limit is tested before each addition, so the last value may pass it: from 0 by 0.4 with
  // limit 1 ends at 1.2 after 3 additions. A start above the limit returns unchanged with a count
  // of 0.
  while (k < max_additions && y <= limit) {
    y = y + step;
    ++k;
  }
  return {y, k};
}

void expect_same_as_loop(double from, double step, std::int64_t max_additions, double limit) {
  const RepeatedAddition walked = add_repeatedly({from, 0}, step, max_additions, limit);
  const RepeatedAddition stepped = step_by_step(from, step, max_additions, limit);
  ASSERT_EQ(walked.additions, stepped.additions)
      << "from " << from << " step " << step << " limit " << limit;
  // Exact equality on purpose: a tolerance would hide a single rounding that went the other way.
  ASSERT_EQ(walked.value, stepped.value)
      << "from " << from << " step " << step << " limit " << limit;
}

struct Case {
  const char* name;
  double from;
  double step;
  std::int64_t max_additions;
  double limit;
};

// The loops of the disk (from below zero up through it) and of the ring's
// two arcs, at the zooms where they are longest, and steps whose additions
// tie exactly between two doubles.
const Case cases[] = {
    {"disk lines at zoom 204.8", -32.7, 0.6000000238418579 / 204.8, 1 << 20, 32.7},
    {"disk lines at zoom 409.6", -32.7, 0.6000000238418579 / 409.6, 1 << 20, 32.7},
    {"first ring arc at zoom 409.6", 0, 1 / (409.6 * 40), 1 << 20, 3.14159265},
    {"second ring arc at zoom 409.6", 3.14159265, 1 / (409.6 * 40), 1 << 20, 6.2831853},
    {"a count reached before the limit", -1, 1e-3, 1234, 1},
    {"a limit below the start", 5, 1, 100, 4},
    {"a tie on every addition", 1, std::ldexp(1.0, -53) * 3, 100000, 2},
    {"a tie that settles after one step", 1 + std::ldexp(1.0, -52), std::ldexp(1.0, -53) * 3, 1000,
     2},
    {"steps crossing many binades", -1e-3, 3e-7, 1 << 16, 1e3},
};

TEST(RepeatedAddition, GivesTheLoopsValuesBitForBit) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_same_as_loop(c.from, c.step, c.max_additions, c.limit);
  }
}

TEST(RepeatedAddition, StopsAtEveryIntermediateCountAsTheLoopDoes) {
  const double step = 0.6000000238418579 / 409.6;
  // The limit is passed after about 44,650 additions (65.4 / 0.001465), so the smaller n stop on
  // the count and the largest on the limit.
  for (std::int64_t n = 0; n < 60000; n += 997) {
    expect_same_as_loop(-32.7, step, n, 32.7);
  }
}

TEST(RepeatedAddition, AgreesWithTheLoopOnRandomStartsAndSteps) {
  std::mt19937_64 random(20261223);
  std::uniform_real_distribution<double> start(-50, 50);
  std::uniform_real_distribution<double> log_step(-9, 0);
  std::uniform_int_distribution<std::int64_t> count(0, 40000);
  for (int i = 0; i < 300; ++i) {
    const double from = start(random);
    const double step = std::pow(10.0, log_step(random));
    // The limit and the maximum come from separate draws, so either may end the walk first.
    const double limit = from + step * static_cast<double>(count(random));
    expect_same_as_loop(from, step, count(random), limit);
  }
}

TEST(RepeatedAddition, StopsWhereTheStepIsLostInTheRounding) {
  // 1 + 2^-51 + 2^-53 ties back to 1 + 2^-51: the loop would never move again.
  const double stalled = 1 + std::ldexp(1.0, -51);
  // No comparison with step_by_step here: with this maximum the plain loop would not finish.
  const RepeatedAddition walked = add_repeatedly({stalled, 0}, std::ldexp(1.0, -53),
                                                 std::numeric_limits<std::int64_t>::max(), 2);
  EXPECT_EQ(walked.value, stalled);
  EXPECT_LE(walked.additions, 1);
}

}  // namespace
}  // namespace trident

#include <cmath>

#include "render/wide_pixels.hpp"

namespace trident {
namespace {

// The pixel rounding is the library's nearest-even rounding, at halves, for
// negative values and zeros, near 2^52 and beyond, and for NaN.
TEST(NearestPixel, RoundsAsTheLibraryDoes) {
  // 0.49999999999999994 is the double just below 0.5: adding 0.5 and taking the floor would give
  // 1, not 0.
  const double values[] = {0.5,
                           1.5,
                           2.5,
                           -0.5,
                           -1.5,
                           -2.5,
                           0.49999999999999994,
                           -0.3,
                           0.3,
                           1e-300,
                           415.5,
                           416.5,
                           4503599627370495.5,
                           4503599627370497.0,
                           1e300,
                           -1e300,
                           -4503599627370495.5,
                           123456.75};
  for (const double v : values) {
    EXPECT_EQ(nearest_pixel(v), std::nearbyint(v)) << v;
  }
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> spread(-70000, 70000);
  for (int i = 0; i < 100000; ++i) {
    const double v = spread(random);
    // A uniform draw seldom lands on a half, so each one is also turned into a tie.
    const double h = std::floor(v) + 0.5;  // a half, exactly
    ASSERT_EQ(nearest_pixel(v), std::nearbyint(v)) << v;
    ASSERT_EQ(nearest_pixel(h), std::nearbyint(h)) << h;
  }
  // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(nearest_pixel(std::nan(""))));
}

}  // namespace
}  // namespace trident
