#pragma once
// Instants as the observer tools read and write them: a calendar date with
// an optional Universal Time, or a Julian Day; and the grid of whole minutes
// on which Triton's elongations are reported.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/parse_result.hpp"
#include "time/julian_day.hpp"    // JulianInstant
#include "time/system_clock.hpp"  // jd_of_system_clock

namespace trident {

// T (Julian centuries from JD 2451545.0) of an instant written as
// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS" (UT, the Julian
// calendar before 15 October 1582 and the Gregorian from then on, years
// numbered astronomically with a leading '-' for negative years) or
// "JD2451545.0". The date must exist in its calendar: the ten days the
// reform skipped, 1582-10-05 to 1582-10-14, are refused with the Gregorian
// date and the JD of the Julian reading (the view's date entry, unlike these
// tools, reads them as Julian dates). Instants outside the accepted span are
// refused. The error names the text, not the option it came with.
ParseResult<double> parse_instant(std::string_view text);

// As parse_instant, with the Julian Day as well: a JD as written, or as the
// calendar gives it, without the rounding of T.
ParseResult<JulianInstant> parse_julian_instant(std::string_view text);

// The clock value HH.MMSS of a time of day, the decimal nearest to it, so
// that its digits read back as written.
double clock_value(int hours, int minutes, int seconds);

// The Julian Day of T, as the moons' time arguments take it.
double julian_day_of(double t_now);

// The date and the UT to the nearest minute of a Julian Day, as
// "YYYY-MM-DD" (at least four digits of year, '-' before negative years)
// and "HH:MM".
struct InstantLabel {
  std::string date;
  std::string ut;
};
InstantLabel instant_label(double jd);

// A time zone's offset from UT, to the nearest minute: "+01:00" for an hour
// east of Greenwich, "-05:30" west of it.
std::string utc_offset_text(double hours);

// Whole minutes of UT counted from 0 h UT of JD -0.5 (1 January of year
// -4712, Julian calendar). Minute m is taken through the calendar, as the
// date and time that label it are read back: the same T as parse_instant
// gives for its "YYYY-MM-DDTHH:MM".
double t_at_minute(std::int64_t minute);

// The first whole minute at or after T, and the last at or before it; an
// instant within a millisecond of a whole minute counts as on it.
std::int64_t minute_at_or_after(double t_now);
std::int64_t minute_at_or_before(double t_now);

}  // namespace trident
