#include "time/clock_time.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "base/decimal_text.hpp"
#include "base/fractional_part.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// The first six decimal digits of a non-negative clock value (minutes,
// seconds, hundredths), missing digits as 0. They are read from the shortest
// decimal that reads back as the same double, so they are the digits the
// user typed: 8.03 gives 0, 3, whatever the binary value's expansion.
std::array<int, 6> clock_decimals(double magnitude) {
  std::array<int, 6> digits{};
  const std::string text = shortest_plain_text(magnitude);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return digits;  // a whole number, or "inf" and "nan"
  for (std::size_t i = 0; i < digits.size() && point + 1 + i < text.size(); ++i) {
    digits[i] = text[point + 1 + i] - '0';
  }
  return digits;
}

// The clock text of whole hours and whole minutes in the console's number
// form: the sign position, the hours without leading zeros (none for 0
// hours), then the minutes after a point as two digits with a final zero
// dropped; " 0" when both are 0.
std::string clock_text(double whole_hours, double minutes, double clock_value) {
  // Only hours far outside a day (or no number at all) get here without
  // finite parts; they are written as the console writes the value.
  if (!std::isfinite(clock_value)) return number_text(clock_value);
  std::string text = whole_hours == 0 ? std::string(" ") : number_text(whole_hours);
  if (minutes != 0) {
    // |minutes| is below 61 here: 60 times a fraction of magnitude below 1.
    const int two_digits = std::abs(static_cast<int>(minutes));
    text += '.';
    text += static_cast<char>('0' + two_digits / 10);
    if (two_digits % 10 != 0) text += static_cast<char>('0' + two_digits % 10);
  } else if (whole_hours == 0) {
    text += '0';
  }
  return text;
}

}  // namespace

double clock_to_hours(double clock) {
  if (clock == 0) return 0;
  const double magnitude = std::fabs(clock);
  const double whole_hours = std::floor(magnitude);
  const std::array<int, 6> d = clock_decimals(magnitude);
  const double mi = 10 * d[0] + d[1];
  const double se = 10 * d[2] + d[3];
  const double hu = 10 * d[4] + d[5];
  // Minutes and seconds of 60 or more count as written.
  const double minutes = mi + se / 60 + hu / 6000;
  const double hours = whole_hours + minutes / 60;
  return clock < 0 ? -hours : hours;
}

namespace {

// A time in hours as whole hours and whole minutes past them.
struct WholeMinutes {
  double whole_hours = 0;
  double minutes = 0;
};

WholeMinutes cut_to_minutes(double hours) {
  double whole_hours = std::floor(hours);
  // The minute is cut, not rounded, as the clock shows whole minutes only.
  double minutes = std::floor(60 * frac_part(hours));
  // But first the time is rounded to the hundredth of a second, in whole
  // numbers, so that the cut falls exactly where the minutes change: a
  // hundredth just below a whole minute is that minute. (Times of day are
  // never negative; hours beyond whole numbers of hundredths keep the cut.)
  constexpr double exact_hundredths = 4503599627370496.0;  // 2^52
  const double hundredths = std::nearbyint(hours * hundredths_per_hour);
  if (hours > 0 && hundredths < exact_hundredths) {
    whole_hours = std::floor(hundredths / hundredths_per_hour);
    const double past_the_hour = hundredths - whole_hours * hundredths_per_hour;
    minutes = std::floor(past_the_hour / (hundredths_per_hour / 60));
  }
  return {whole_hours, minutes};
}

// One division of the exact whole number HHMM gives the double nearest to
// the decimal HH.MM, which reads back with exactly the digits HH and MM.
// (Adding MM / 100 to the hours can land one step below it: 1 + 0.36 is
// 1.3599999999999999, which would read back as 1 h 35 min 99.99 s.)
double clock_value_of(const WholeMinutes& time) {
  return (time.whole_hours * 100 + time.minutes) / 100;
}

}  // namespace

ClockTime hours_to_clock(double hours) {
  if (hours == 0) return {0, "0"};
  const WholeMinutes time = cut_to_minutes(hours);
  ClockTime clock;
  clock.value = clock_value_of(time);
  clock.text = clock_text(time.whole_hours, time.minutes, clock.value);
  return clock;
}

double hours_to_clock_value(double hours) {
  if (hours == 0) return 0;
  return clock_value_of(cut_to_minutes(hours));
}

}  // namespace trident
