// A Julian Day turned into a date and a time cut to the minute, and that
// date and time turned back, must land in the same minute: the two
// conversions agree on the calendar, its switch in 1582, the negative years
// and the clock notation over the whole span the view accepts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>

#include "time/accepted_span.hpp"
#include "time/clock_time.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

constexpr double minute_in_days = 1.0 / 1440;

// A JD at the edges of the accepted span (|JD| up to 3.9e7) is held to
// 7.5e-9 day (one ulp, 0.6 ms). The way there and back rounds a handful of
// times at that size (JD + 0.5, 24 F, the minute, JD0 + day fraction), so
// 1e-7 day (9 ms, over ten ulps) bounds the rounding with room to spare,
// while a wrong minute, day or calendar is off by 6.9e-4 day or more.
constexpr double round_trip_tolerance = 1e-7;

// Empty when the JD survives the trip; else what went wrong.
std::string round_trip_fault(double jd) {
  const CalendarInstant date = date_from_julian_day(jd);
  const bool whole_date = date.date_month >= 1 && date.date_month <= 12 && date.date_day >= 1 &&
                          date.date_day <= 31 && date.date_day == std::floor(date.date_day) &&
                          date.date_year == std::floor(date.date_year);
  const bool time_of_day = date.ut_clock >= 0 && date.ut_clock < 24;
  const double back =
      julian_day_from_date(date.date_month, date.date_day, date.date_year, date.ut_clock).jd_now;
  // The time was cut to the minute, so the way back lands at most a minute early.
  const double early = jd - back;
  if (!whole_date || !time_of_day || !(early >= -round_trip_tolerance) ||
      !(early <= minute_in_days + round_trip_tolerance)) {
    std::ostringstream fault;
    fault.precision(17);
    fault << "JD " << jd << " gives " << date.date_month << "/" << date.date_day << "/"
          << date.date_year << " UT" << date.ut_text << ", back to JD " << back;
    return fault.str();
  }
  return {};
}

// Reports the first few faults in full and counts the rest.
class FaultLog {
 public:
  void check(double jd) {
    const std::string fault = round_trip_fault(jd);
    if (fault.empty()) return;
    if (++count_ <= 5) ADD_FAILURE() << fault;
  }
  std::int64_t count() const { return count_; }

 private:
  std::int64_t count_ = 0;
};

TEST(CalendarRoundTrip, EveryFewHoursOverEightThousandYears) {
  constexpr double j2000 = 2451545;
  constexpr double step_days = 0.37;
  const auto steps = static_cast<std::int64_t>(4000 * 365.25 / step_days);
  FaultLog faults;
  for (std::int64_t i = -steps; i <= steps; ++i) {
    faults.check(j2000 + static_cast<double>(i) * step_days);
  }
  EXPECT_EQ(faults.count(), 0);
}

TEST(CalendarRoundTrip, RandomInstantsOverTheAcceptedSpan) {
  const double jd_min = 2451545 + 36525 * accepted_t_min;
  const double jd_max = 2451545 + 36525 * accepted_t_max;
  std::mt19937_64 generator(20240601);
  std::uniform_real_distribution<double> jd_of(jd_min, jd_max);
  FaultLog faults;
  for (int i = 0; i < 100000; ++i) faults.check(jd_of(generator));
  faults.check(jd_min);
  faults.check(jd_max);
  EXPECT_EQ(faults.count(), 0);
}

}  // namespace
}  // namespace trident
