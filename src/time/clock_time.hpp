#pragma once
// The clock notation HR.MISEHU: the whole part is hours, the decimal digits
// in pairs are minutes, seconds and hundredths (12.3045 is 12 h 30 min 45 s).

#include <string>

namespace trident {

// Decimal hours of a clock value; the digits are those of the value's shortest
// decimal form, so 8.03 is 8 h 03 min whatever its binary value.
double clock_to_hours(double clock);

// Hundredths of a second in an hour and in a day: the finest time the clock
// notation writes (the HU of HR.MISEHU).
inline constexpr double hundredths_per_hour = 360000;
inline constexpr double hundredths_per_day = 24 * hundredths_per_hour;

// A time of day in hours and whole minutes, as a clock value and as its clock
// text (" 12.3" for 12 h 30 min, "0" for exactly 0). The minute is cut, not
// rounded, after the time is rounded to the hundredth of a second: 22:00:40
// is 22.00, and so is 21:59:59.996, which no clock time can be typed as but
// which a typed 22:00 becomes on its way through a Julian Day.
struct ClockTime {
  double value = 0;
  std::string text;
};
ClockTime hours_to_clock(double hours);
// Its value alone.
double hours_to_clock_value(double hours);

}  // namespace trident
