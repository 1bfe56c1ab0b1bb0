/*
 * Checks the conversions between decimal hours and the clock notation HH.MMSS, in which the digits
 * after the point are read in pairs as minutes and seconds. Two tables drive one parameterized
 * test for each direction. A sweep then joins the directions, feeding the value from
 * hours_to_clock into clock_to_hours, and a last test passes NaN, infinities and extreme values to
 * both.
 */
#include "time/clock_time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace trident {
namespace {

// Far below a hundredth of a second (2.8e-6 h), and a few hundred ulps of
// an hour value near 24.
constexpr double hour_tolerance = 1e-12;

struct ToHoursCase {
  const char* name;
  double clock;
  double hours;
};
// GoogleTest prints a failing parameter through this operator, so the report shows the case's
// name.
std::ostream& operator<<(std::ostream& out, const ToHoursCase& c) {
  return out << c.name;
}

// 12.3045 is 12 h 30 min 45 s, or 12 + 30/60 + 45/3600 = 12.5125 hours. Digits five and six are
// hundredths of a second and later ones are dropped. Pairs above 59 are not refused: 12.75 is 12 h
// and 75 min, 13.25 hours.
const ToHoursCase to_hours_cases[] = {
    {"minutes_and_seconds", 12.3045, 12.5125},
    {"no_whole_hours", 0.3045, 0.5125},
    {"hundredths", 12.304512, 12 + (30 + 45.12 / 60) / 60},
    {"seventh_digit_ignored", 12.3045129, 12 + (30 + 45.12 / 60) / 60},
    {"one_digit_is_tens_of_minutes", 12.5, 12 + 50.0 / 60},
    {"three_minutes", 12.03, 12.05},
    {"whole_hours", 12, 12},
    // The nearest doubles lie just below 8.03 and 9.45; the digits count.
    {"digits_as_typed_8_03", 8.03, 8.05},
    {"digits_as_typed_9_45", 9.45, 9.75},
    {"minutes_past_59_count_as_written", 12.75, 13.25},
    {"last_second_of_day", 23.5959, 23 + (59 + 59.0 / 60) / 60},
    {"negative_time", -1.3, -1.5},
    {"zero", 0, 0},
    {"one_minute", 0.01, 1.0 / 60},
    {"past_exact_fractions", 1e300, 1e300},
};

class ClockToHours : public testing::TestWithParam<ToHoursCase> {};

TEST_P(ClockToHours, ReadsTheDigitPairs) {
  const ToHoursCase& c = GetParam();
  // The tolerance grows with the expected value, since 1e300 cannot be held to 1e-12; the floor of
  // 1 keeps it from shrinking to nothing at zero.
  EXPECT_NEAR(clock_to_hours(c.clock), c.hours, hour_tolerance * std::fmax(1, std::fabs(c.hours)));
}

// These names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Clocks, ClockToHours, testing::ValuesIn(to_hours_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToClockCase {
  const char* name;
  double hours;
  double clock;
  const char* text;
};
std::ostream& operator<<(std::ostream& out, const ToClockCase& c) {
  return out << c.name;
}

// Minutes are cut, not rounded: 12.999 hours is 12 h 59.94 min and gives 12.59. The text starts
// with a blank, leaves out a zero hour and drops trailing zeros, so half an hour is " .3". Exactly
// zero is "0" without the blank, while 0.01 hours, 36 seconds, is " 0".
const ToClockCase to_clock_cases[] = {
    {"half_past_twelve", 12.5125, 12.3, " 12.3"},
    {"minute_with_binary_tail", 1.6, 1.36, " 1.36"},
    {"minute_is_cut", 12.999, 12.59, " 12.59"},
    {"exactly_zero", 0, 0, "0"},
    {"quarter_hour", 0.25, 0.15, " .15"},
    {"below_one_minute", 0.01, 0, " 0"},
    {"five_past", 12 + 5.5 / 60, 12.05, " 12.05"},
    {"whole_hour", 12, 12, " 12"},
    {"evening", 18, 18, " 18"},
    {"half_hour_only", 0.5, 0.3, " .3"},
    {"last_minute_of_day", 23.9999, 23.59, " 23.59"},
};

class HoursToClock : public testing::TestWithParam<ToClockCase> {};

TEST_P(HoursToClock, GivesValueAndText) {
  const ToClockCase& c = GetParam();
  const ClockTime clock = hours_to_clock(c.hours);
  // Exact equality is meant: the value must be the very double that the literal HH.MM gives.
  EXPECT_EQ(clock.value, c.clock);
  EXPECT_EQ(clock.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Hours, HoursToClock, testing::ValuesIn(to_clock_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every minute of the day: the clock value shown reads back as that very
// minute, whatever binary tail the value HH.MM has.
TEST(HoursToClock, EveryMinuteOfTheDayReadsBack) {
  for (int hour = 0; hour < 24; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      // The half minute puts the time in the middle of its minute, so rounding cannot push the cut
      // into a neighbour. For 1 h 36 min, 1.60833 hours gives 1.36, which reads back as 1.6.
      const double hours = hour + (minute + 0.5) / 60;
      SCOPED_TRACE(testing::Message() << hour << " h " << minute << " min");
      EXPECT_NEAR(clock_to_hours(hours_to_clock(hours).value), hour + minute / 60.0,
                  hour_tolerance * 24);
    }
  }
}

TEST(ClockConversions, AnyDoubleGivesAResult) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double extremes[] = {std::numeric_limits<double>::quiet_NaN(),
                             inf,
                             -inf,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -1e-300,
                             1e20,
                             -59.999999999999};
  for (const double x : extremes) {
    SCOPED_TRACE(x);
    (void)clock_to_hours(x);
    EXPECT_FALSE(hours_to_clock(x).text.empty());
  }
  // NaN equals nothing, itself included, so it needs isnan where the infinities can be compared
  // directly.
  EXPECT_TRUE(std::isnan(clock_to_hours(std::nan(""))));
  EXPECT_EQ(clock_to_hours(inf), inf);
  EXPECT_EQ(clock_to_hours(-inf), -inf);
}

}  // namespace
}  // namespace trident
