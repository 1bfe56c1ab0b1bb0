#pragma once
// Instants as every tool reads them, so that each reads what the others
// write: a calendar date with an optional time of day, in UT or at an offset
// from it; a Julian Day; or the system clock's "now".

#include <string_view>

#include "base/parse_result.hpp"
#include "time/julian_day.hpp"  // JulianInstant

namespace trident {

// T (Julian centuries from JD 2451545.0, on the UT Julian Day) of an
// instant written as
//   YYYY-MM-DD                  0 h UT of the date
//   YYYY-MM-DDTHH:MM            a time of day in UT, also with seconds,
//   YYYY-MM-DDTHH:MM:SS[.s]     with as many decimals as given
// where a time of day may be followed by "Z" (UT) or by an offset "+HH:MM"
// or "-HH:MM": the local time at that offset east of Greenwich, from -14:00
// to +14:00 ("2026-12-26T20:22+01:00" is 19:22 UT); or as
//   JD2451545.0                 a Julian Day (UT)
//   now                         the system clock, or `jd_clock` where given
// Dates are in the Julian calendar before 15 October 1582 and the Gregorian
// from then on, years numbered astronomically with a leading '-' for
// negative years. The date must exist in its calendar: the ten days the
// reform skipped, 1582-10-05 to 1582-10-14, are refused with the Gregorian
// date and the JD of the Julian reading (the view's date entry, unlike these
// readers, reads them as Julian dates). Instants outside the accepted span
// are refused. The error is one line that names the text, not the option it
// came with. "JD", "T", "Z" and "now" are read in either case.
ParseResult<double> parse_instant(std::string_view text);
ParseResult<double> parse_instant(std::string_view text, double jd_clock);

// As parse_instant, with the Julian Day as well: a JD as written, or as the
// calendar gives it, without the rounding of T.
ParseResult<JulianInstant> parse_julian_instant(std::string_view text);
ParseResult<JulianInstant> parse_julian_instant(std::string_view text, double jd_clock);

// Whether a text names a calendar date without a time of day ("2026-12-23"),
// which a night's planner takes for that date's evening, rather than an
// instant (a time, a Julian Day, now).
bool names_a_date_alone(std::string_view text);

}  // namespace trident
