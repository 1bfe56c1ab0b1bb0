#pragma once
// Instants as the observer tools write them: the date and the UT of a
// Julian Day, a time zone's offset from UT; and the grid of whole minutes on
// which Triton's elongations are reported. The tools read instants with
// time/instant_text.hpp.

#include <cstdint>
#include <string>

#include "time/julian_day.hpp"

namespace trident {

// The clock value HH.MMSS of a time of day, the decimal nearest to it, so
// that its digits read back as written.
double clock_value(int hours, int minutes, int seconds);

// The date and the UT to the nearest minute of a Julian Day, as
// "YYYY-MM-DD" (at least four digits of year, '-' before negative years)
// and "HH:MM".
struct InstantLabel {
  std::string date;
  std::string ut;
};
InstantLabel instant_label(double jd);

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
