// ΔT against its observed values since 1800, the leap-second table's own
// steps, and the join of the formula's pieces and of the table, which a
// clock would see as a jump in TT.

#include "sky/delta_t.hpp"

#include <erfa.h>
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
    {1900, -2.7}, {1910, 10.5}, {1920, 21.2}, {1930, 24.0},
    {1940, 24.3}, {1950, 29.2}, {1960, 33.2}, {1970, 40.2},
};

double jd_of_date(int year, int month, int day) {
  double jd_zero = 0;
  double jd = 0;
  eraCal2jd(year, month, day, &jd_zero, &jd);
  return jd_zero + jd;
}

// ΔT = TT − UT1 as the IERS publishes it from the measured UT1, on
// 1 January of each year, to 0.01 s (2025: about). The table gives
// TT − UTC, and UTC is kept within 0.9 s of UT1: that is the bound.
struct Measured {
  int year;
  double delta_t_s;
};
const Measured measured_since_1972[] = {
    {1980, 50.54}, {1985, 54.34}, {1990, 56.86}, {1995, 60.79}, {2000, 63.83}, {2005, 64.69},
    {2010, 66.07}, {2015, 67.64}, {2017, 68.59}, {2018, 68.97}, {2020, 69.36}, {2025, 69.1},
};

TEST(DeltaT, FollowsTheLeapSecondsSince1972) {
  for (const Measured& m : measured_since_1972) {
    EXPECT_NEAR(delta_t_seconds_at(jd_of_date(m.year, 1, 1) + 0.5), m.delta_t_s, 0.9) << m.year;
  }
  // TT − UTC itself: 32.184 s over TAI, and 37 s of TAI − UTC from 2017;
  // a second less the minute before that leap second, 10 s in 1972.
  const double second = 1.0 / 86400;
  EXPECT_NEAR(delta_t_seconds_at(jd_of_date(2017, 1, 1)), 69.184, 1e-6);
  EXPECT_NEAR(delta_t_seconds_at(jd_of_date(2017, 1, 1) - 60 * second), 68.184, 1e-6);
  EXPECT_NEAR(delta_t_seconds_at(jd_of_date(1972, 1, 1) + 0.5), 42.184, 1e-6);
  EXPECT_NEAR(delta_t_seconds_at(jd_of_date(1972, 7, 1) - 0.5), 42.184, 1e-6);
  EXPECT_NEAR(delta_t_seconds_at(jd_of_date(1972, 7, 1) + 0.5), 43.184, 1e-6);
  // The polynomial alone runs about 6 s high by late 2026.
  EXPECT_NEAR(polynomial_delta_t_seconds(2026.9) - delta_t_seconds(2026.9), 6.3, 0.5);
}

TEST(DeltaT, MeetsThePolynomialWithoutAJumpAtBothEndsOfTheTable) {
  const double start = jd_of_date(1972, 1, 1);
  const double end = leap_second_table_end_jd();
  ASSERT_GE(end, jd_of_date(2022, 1, 1));
  const double tick = 1e-6;  // a tenth of a second, in days
  EXPECT_NEAR(delta_t_seconds_at(start - tick), delta_t_seconds_at(start), 1e-3);
  EXPECT_NEAR(delta_t_seconds_at(end - tick), delta_t_seconds_at(end), 1e-3);
  // Away from the joins the polynomial holds as it is: by 1962 and by 2150.
  EXPECT_EQ(delta_t_seconds(1961.5), polynomial_delta_t_seconds(1961.5));
  EXPECT_EQ(delta_t_seconds(2150.5), polynomial_delta_t_seconds(2150.5));
  // Between the table's end and 2150 it is drawn to the table's last value.
  const double end_year = decimal_year_of(end);
  EXPECT_LT(delta_t_seconds(end_year + 10), polynomial_delta_t_seconds(end_year + 10));
}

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
// joined, but for the leap seconds, whole seconds in the table's span.
TEST(DeltaT, NeverJumpsFrom1000To3000ButByLeapSeconds) {
  const double table_first = 1972.0;
  const double table_last = decimal_year_of(leap_second_table_end_jd());
  double before = delta_t_seconds(1000);
  int leaps = 0;
  for (int hundredths = 100001; hundredths <= 300000; ++hundredths) {
    const double year = hundredths / 100.0;
    const double now = delta_t_seconds(year);
    const double step = now - before;
    if (year > table_first && year < table_last && std::fabs(step) > 0.5) {
      ASSERT_NEAR(step, 1, 1e-6) << year;
      ++leaps;
    } else {
      ASSERT_LT(std::fabs(step), 0.3) << year;
    }
    before = now;
  }
  EXPECT_EQ(leaps, 27);  // every leap second from mid-1972 to 2017
}

}  // namespace
}  // namespace trident
