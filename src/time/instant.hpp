#pragma once
// One moment in the two time scales of the program: Universal Time, the
// time of the Earth's rotation that the user's clock keeps (taken as UT1),
// and Terrestrial Time, the uniform time of the ephemerides; and the named
// conversions between a Julian Day and T, and a Julian Day and Unix time.

#include "time/julian_day.hpp"  // jd_j2000, days_per_century

namespace trident {

// Seconds in a day of Universal Time (Unix time counts every day as this many).
inline constexpr double seconds_per_day = 86400;

// The Julian Day of the Unix epoch, 1970-01-01 0 h UT.
inline constexpr double jd_unix_epoch = 2440587.5;

// One moment as a Julian Day in UT and in TT: TT − UT is ΔT, which the sky
// library knows (sky/delta_t.hpp makes an Instant with it).
struct Instant {
  double jd_ut = 0;  // Julian Day, Universal Time
  double jd_tt = 0;  // Julian Day, Terrestrial Time
};

// The moment at a Julian Day in UT, with ΔT = TT − UT in seconds.
constexpr Instant instant_of_ut(double jd_ut, double delta_t_seconds) {
  return {jd_ut, jd_ut + delta_t_seconds / seconds_per_day};
}

// The Julian Day of T, Julian centuries of 36525 days from JD 2451545.0, and
// T of a Julian Day. T is counted on the UT Julian Day, as `t_now` is.
constexpr double jd_of_t(double t) {
  return jd_j2000 + days_per_century * t;
}
constexpr double t_of_jd(double jd) {
  return (jd - jd_j2000) / days_per_century;
}

// The Julian Day (UT) of a Unix time, seconds since 1970-01-01 0 h UT with
// every day 86400 s long (leap seconds are not counted), and back.
constexpr double jd_of_unix_time(double unix_seconds) {
  return jd_unix_epoch + unix_seconds / seconds_per_day;
}
constexpr double unix_time_of_jd(double jd) {
  return (jd - jd_unix_epoch) * seconds_per_day;
}

}  // namespace trident
