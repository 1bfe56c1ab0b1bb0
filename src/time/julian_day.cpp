#include "time/julian_day.hpp"

#include <cmath>

#include "time/clock_time.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

// The first day of the Gregorian calendar, 15 October 1582; earlier dates,
// the ten days the reform skipped among them, are Julian.
bool before_gregorian_reform(double date_month, double date_day, double date_year) {
  if (date_year != 1582) return date_year < 1582;
  if (date_month != 10) return date_month < 10;
  return date_day < 15;
}

// The first Julian Day number of the Gregorian calendar (15 October 1582).
constexpr double first_gregorian_day = 2299161;

}  // namespace

double julian_day_of_midnight(double date_month, double date_day, double date_year) {
  // January and February count as months 13 and 14 of the year before, so
  // that the leap day falls at the end of the counted year.
  double y = date_year;
  double m = date_month;
  if (date_month < 3) {
    y = date_year - 1;
    m = date_month + 12;
  }

  // The Gregorian correction for the century years that are not leap years.
  const double a = std::floor(y / 100);
  double b = 2 - a + std::floor(a / 4);
  if (before_gregorian_reform(date_month, date_day, date_year)) b = 0;

  return std::floor(365.25 * y) + std::floor(30.6001 * (m + 1)) + date_day + 1720994.5 + b;
}

JulianInstant julian_instant_after_midnight(double jd_midnight, double hours) {
  const double day_fraction = hours / 24;
  JulianInstant instant;
  // T of the midnight and of the time of day, each divided on its own: the
  // day fraction keeps its digits, which the midnight's large JD would cut.
  instant.t_entered = t_of_jd(jd_midnight) + day_fraction / days_per_century;
  instant.jd_now = jd_midnight + day_fraction;
  return instant;
}

JulianInstant julian_day_from_date(double date_month, double date_day, double date_year,
                                   double ut_clock) {
  const double hours = clock_to_hours(ut_clock);
  return julian_instant_after_midnight(julian_day_of_midnight(date_month, date_day, date_year),
                                       hours);
}

namespace {

// The calendar date of a JD, and the time of its day since midnight in
// hundredths of a second.
CalendarInstant calendar_date(double jd_now, double& hundredths) {
  // Days are counted from midnight: the Julian Day begins at noon.
  const double z_prime = jd_now + 0.5;
  double z = std::floor(z_prime);
  // The time of day in hundredths of a second, rounded: a time typed on a
  // whole minute comes back from its Julian Day a few microseconds either
  // side of it, and is that minute. The last hundredth of a day is the next
  // day's midnight.
  hundredths = std::nearbyint((z_prime - z) * hundredths_per_day);
  if (hundredths >= hundredths_per_day) {
    z = z + 1;
    hundredths = 0;
  }

  double a = z;
  if (z >= first_gregorian_day) {
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - std::floor(alpha / 4);
  }
  const double b = a + 1524;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);

  CalendarInstant instant;
  instant.date_day = b - d - std::floor(30.6001 * e);
  // e is 14 or 15 for January and February, which were counted with the
  // year before.
  instant.date_month = e - 1;
  if (e > 13.5) instant.date_month = e - 13;
  instant.date_year = c - 4716;
  if (instant.date_month < 2.5) instant.date_year = c - 4715;
  return instant;
}

}  // namespace

CalendarInstant date_from_julian_day(double jd_now) {
  double hundredths = 0;
  CalendarInstant instant = calendar_date(jd_now, hundredths);
  const ClockTime ut = hours_to_clock(hundredths / hundredths_per_hour);
  instant.ut_clock = ut.value;
  instant.ut_text = ut.text;
  return instant;
}

CalendarInstant date_from_julian_day_without_text(double jd_now) {
  double hundredths = 0;
  CalendarInstant instant = calendar_date(jd_now, hundredths);
  instant.ut_clock = hours_to_clock_value(hundredths / hundredths_per_hour);
  return instant;
}

}  // namespace trident
