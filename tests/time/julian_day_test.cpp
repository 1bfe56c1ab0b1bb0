#include "time/julian_day.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "base/fractional_part.hpp"

namespace trident {
namespace {

// A few ulps of a Julian Day near 2.4 million (one ulp is 4.7e-10 day):
// about 0.1 ms, far below the minute to which times are shown.
constexpr double day_tolerance = 1e-9;

struct DateCase {
  const char* name;
  double month, day, year, ut_clock;
  double jd;
};
std::ostream& operator<<(std::ostream& out, const DateCase& c) {
  return out << c.name;
}

const DateCase date_cases[] = {
    {"J2000_noon", 1, 1, 2000, 12, 2451545.0},
    {"July_4_1990", 7, 4, 1990, 0, 2448076.5},
    {"first_Gregorian_day", 10, 15, 1582, 0, 2299160.5},
    {"last_Julian_day", 10, 4, 1582, 0, 2299159.5},
    // The ten days the reform skipped are read as Julian dates.
    {"skipped_October_5_is_Julian", 10, 5, 1582, 0, 2299160.5},
    {"skipped_October_14_is_Julian", 10, 14, 1582, 0, 2299169.5},
    {"February_1582_is_Julian", 2, 1, 1582, 0, 2298914.5},
    {"September_30_1582_is_Julian", 9, 30, 1582, 0, 2299155.5},
    {"November_1582_is_Gregorian", 11, 1, 1582, 0, 2299177.5},
    {"January_year_minus_4712", 1, 1, -4712, 0, -0.5},
    {"March_year_minus_1", 3, 1, -1, 0, 1720751.5},
    {"January_year_0", 1, 1, 0, 0, 1721057.5},
    {"month_13_is_next_January", 13, 1, 1999, 0, 2451544.5},
    {"month_0_is_last_December", 0, 1, 2000, 0, 2451513.5},
    {"fractional_day_is_time_of_day", 1, 1.5, 2000, 0, 2451545.0},
    {"clock_minutes_and_seconds", 1, 1, 2000, 12.3045, 2451545.0 + 0.5125 / 24},
    {"clock_digits_as_typed", 1, 1, 2000, 8.03, 2451544.5 + 8.05 / 24},
    {"hour_30_runs_into_next_day", 1, 1, 2000, 30, 2451545.75},
};

class JulianDayFromDate : public testing::TestWithParam<DateCase> {};

TEST_P(JulianDayFromDate, GivesJdAndT) {
  const DateCase& c = GetParam();
  const JulianInstant instant = julian_day_from_date(c.month, c.day, c.year, c.ut_clock);
  EXPECT_NEAR(instant.jd_now, c.jd, day_tolerance);
  EXPECT_NEAR(instant.t_entered, (c.jd - 2451545) / 36525, day_tolerance / 36525);
}

INSTANTIATE_TEST_SUITE_P(Dates, JulianDayFromDate, testing::ValuesIn(date_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JulianDayFromDate, J2000NoonIsExactlyTZero) {
  const JulianInstant instant = julian_day_from_date(1, 1, 2000, 12);
  EXPECT_EQ(instant.jd_now, 2451545.0);
  EXPECT_EQ(instant.t_entered, 0.0);
}

struct JdCase {
  const char* name;
  double jd;
  double month, day, year, ut_clock;
  const char* ut_text;
};
std::ostream& operator<<(std::ostream& out, const JdCase& c) {
  return out << c.name;
}

const JdCase jd_cases[] = {
    {"first_Gregorian_day", 2299160.5, 10, 15, 1582, 0, "0"},
    {"J2000_evening", 2451545.25, 1, 1, 2000, 18, " 18"},
    {"J2000_noon", 2451545.0, 1, 1, 2000, 12, " 12"},
    // Z = 2299160 is still on the Julian side of the switch.
    {"last_Julian_evening", 2299160.25, 10, 4, 1582, 18, " 18"},
    // Held eight microseconds below 21 h 36 min: within a hundredth of a
    // second of the minute, so that minute.
    {"hundredth_below_a_minute_is_that_minute", 2299160.4, 10, 4, 1582, 21.36, " 21.36"},
    // Half a second before it the minute is cut, not rounded.
    {"minute_is_cut_not_rounded", 2299160.4 - 0.5 / 86400, 10, 4, 1582, 21.35, " 21.35"},
    // The last hundredth of a day rounds to the next day's midnight.
    {"last_hundredth_is_midnight", 2451545.5 - 0.001 / 86400, 1, 2, 2000, 0, "0"},
    {"minutes_of_one_digit", 2451545.0 + 5.5 / 1440, 1, 1, 2000, 12.05, " 12.05"},
    {"minutes_without_hours", 2451544.5 + 30.5 / 1440, 1, 1, 2000, 0.3, " .3"},
    {"clock_value_with_binary_tail", 2451544.5 + 96.5 / 1440, 1, 1, 2000, 1.36, " 1.36"},
    {"July_4_1990", 2448076.5, 7, 4, 1990, 0, "0"},
    {"February_1582", 2298914.5, 2, 1, 1582, 0, "0"},
    {"November_1582", 2299177.5, 11, 1, 1582, 0, "0"},
    {"JD_zero", 0.0, 1, 1, -4712, 12, " 12"},
    {"January_year_minus_4712", -0.5, 1, 1, -4712, 0, "0"},
    {"March_year_minus_1", 1720751.5, 3, 1, -1, 0, "0"},
    {"leap_day_of_year_0", 1721116.5, 2, 29, 0, 0, "0"},
    {"January_year_0", 1721057.5, 1, 1, 0, 0, "0"},
    {"last_day_of_1999", 2451544.49, 12, 31, 1999, 23.45, " 23.45"},
};

class DateFromJulianDay : public testing::TestWithParam<JdCase> {};

TEST_P(DateFromJulianDay, GivesDateAndClock) {
  const JdCase& c = GetParam();
  const CalendarInstant date = date_from_julian_day(c.jd);
  EXPECT_EQ(date.date_month, c.month);
  EXPECT_EQ(date.date_day, c.day);
  EXPECT_EQ(date.date_year, c.year);
  EXPECT_EQ(date.ut_clock, c.ut_clock);
  EXPECT_EQ(date.ut_text, c.ut_text);
  // The observer tools' conversion, which leaves the text out, gives the
  // same date and clock value.
  const CalendarInstant bare = date_from_julian_day_without_text(c.jd);
  EXPECT_EQ(bare.date_day, c.day);
  EXPECT_EQ(bare.ut_clock, c.ut_clock);
}

INSTANTIATE_TEST_SUITE_P(JulianDays, DateFromJulianDay, testing::ValuesIn(jd_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every whole minute of a day, typed as a date and a UT, is shown as typed:
// through its Julian Day, and through T and back as the running view takes
// it. The minute is cut, so the instants a few microseconds below it that
// the arithmetic gives must not lose it.
TEST(DateFromJulianDay, EveryTypedMinuteOfADayShowsAsTyped) {
  int wrong = 0;
  for (int minute = 0; minute < 1440; ++minute) {
    const double ut_clock = (minute / 60 * 100 + minute % 60) / 100.0;
    const JulianInstant typed = julian_day_from_date(9, 21, 2025, ut_clock);
    const double jd_of_t = jd_j2000 + days_per_century * typed.t_entered;
    for (const double jd : {typed.jd_now, jd_of_t}) {
      const CalendarInstant shown = date_from_julian_day(jd);
      const CalendarInstant bare = date_from_julian_day_without_text(jd);
      if (shown.ut_clock != ut_clock || shown.date_day != 21 || bare.ut_clock != ut_clock) {
        ++wrong;
        ADD_FAILURE() << "typed " << ut_clock << ", shown " << shown.ut_text << " on day "
                      << shown.date_day << " (JD " << jd << ")";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The conversions take every double: NaN, infinities and extremes give some
// result (NaN where the formulas give it) without a fault.
TEST(CalendarConversions, AnyDoubleGivesAResult) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double extremes[] = {std::numeric_limits<double>::quiet_NaN(),
                             inf,
                             -inf,
                             1e308,
                             -1e308,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -1e300,
                             9.3e18};
  for (const double x : extremes) {
    SCOPED_TRACE(x);
    const CalendarInstant date = date_from_julian_day(x);
    EXPECT_FALSE(date.ut_text.empty());
    (void)julian_day_from_date(x, 1, 2000, 0);
    (void)julian_day_from_date(1, x, 2000, 0);
    (void)julian_day_from_date(1, 1, x, 0);
    (void)julian_day_from_date(1, 1, 2000, x);
    (void)frac_part(x);
  }
  EXPECT_TRUE(std::isnan(date_from_julian_day(std::nan("")).date_day));
}

}  // namespace
}  // namespace trident
