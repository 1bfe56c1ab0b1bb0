// ΔT against its observed values since 1800, and the join of the formula's
// pieces, which a clock would see as a jump in TT.

#include "sky/delta_t.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace trident {
namespace {

struct Observed {
  double year;
  double delta_t_s;
};

// ΔT as observed (from occultations by the Moon before 1955, atomic time
// since), to a tenth of a second: the table of Meeus, Astronomical
// Algorithms (chapter 10), and the IERS for 2005.
const Observed nineteenth_century[] = {
    {1800, 13.7}, {1810, 12.5}, {1820, 12.0}, {1830, 7.5},  {1840, 5.7},
    {1850, 7.1},  {1860, 7.9},  {1870, 1.6},  {1880, -5.4}, {1890, -5.9},
};
const Observed since_1900[] = {
    {1900, -2.7}, {1910, 10.5}, {1920, 21.2}, {1930, 24.0}, {1940, 24.3}, {1950, 29.2},
    {1960, 33.2}, {1970, 40.2}, {1980, 50.5}, {1990, 56.9}, {2000, 63.8}, {2005, 64.7},
};

TEST(DeltaT, FollowsItsObservedValuesSince1800) {
  // The formula smooths the quick changes of the Earth's turning in the
  // 1860s and 1870s, and the older timings themselves scatter by tenths.
  for (const Observed& o : nineteenth_century) {
    EXPECT_NEAR(delta_t_seconds(o.year), o.delta_t_s, 0.7) << o.year;
  }
  for (const Observed& o : since_1900) {
    EXPECT_NEAR(delta_t_seconds(o.year), o.delta_t_s, 0.2) << o.year;
  }
}

TEST(DeltaT, ItsPiecesMeetWithinATenthOfASecondSince1800) {
  for (const double edge :
       {1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(delta_t_seconds(std::nextafter(edge, 0.0)), delta_t_seconds(edge), 0.1) << edge;
  }
}

// ΔT changes by at most a few seconds a year over the sky's span (the
// parabola of the tidal braking climbs 7.5 s a year by 3000): no step of a
// hundredth of a year changes it by much, wherever the formula's pieces are
// joined.
TEST(DeltaT, NeverJumpsFrom1000To3000) {
  double before = delta_t_seconds(1000);
  for (int hundredths = 100001; hundredths <= 300000; ++hundredths) {
    const double year = hundredths / 100.0;
    const double now = delta_t_seconds(year);
    ASSERT_LT(std::fabs(now - before), 0.3) << year;
    before = now;
  }
}

}  // namespace
}  // namespace trident
