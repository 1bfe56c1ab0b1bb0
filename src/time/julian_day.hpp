#pragma once
// Julian Days and the calendar: the Julian calendar before 15 October 1582,
// the Gregorian from then on, years numbered astronomically (year 0 is 1 BC).

#include <string>

namespace trident {

// A Julian century, the unit of T: days, and hours (the unit of the time
// increment the user types).
inline constexpr double days_per_century = 36525;
inline constexpr double hours_per_century = 876600;  // 24 × 36525

// The Julian Day of J2000.0 (1 January 2000, 12 h), where T = 0.
inline constexpr double jd_j2000 = 2451545;

// The date and Universal Time of an instant, as the panel shows them: whole
// month, day and year, and the time in hours and whole minutes in the clock
// notation (`ut_clock` 12.3 is 12 h 30 min) with its clock text.
struct CalendarInstant {
  double date_month = 0;
  double date_day = 0;
  double date_year = 0;
  double ut_clock = 0;
  std::string ut_text;
};

// A Julian Day and its T, Julian centuries of 36525 days from JD 2451545.0.
struct JulianInstant {
  double jd_now = 0;
  double t_entered = 0;
};

// The Julian Day of a date with a time of day in HR.MISEHU clock notation.
// Month, day and hour outside their usual ranges convert as the formulas give.
JulianInstant julian_day_from_date(double date_month, double date_day, double date_year,
                                   double ut_clock);

// The two steps of julian_day_from_date: the Julian Day of 0 h UT of a date
// (a whole number and a half), and the instant `hours` (decimal hours, of
// any sign and size) after such a midnight with its T.
double julian_day_of_midnight(double date_month, double date_day, double date_year);
JulianInstant julian_instant_after_midnight(double jd_midnight, double hours);

// The calendar date and the time of day (cut to the whole minute) of a JD.
CalendarInstant date_from_julian_day(double jd_now);
// The same with `ut_text` left empty, for those who write the time their own way.
CalendarInstant date_from_julian_day_without_text(double jd_now);

}  // namespace trident
