#include "sky/delta_t.hpp"

#include <erfa.h>

#include <algorithm>

#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr double days_per_julian_year = 365.25;
// TT runs 32.184 s ahead of TAI by its definition.
constexpr double tt_minus_tai_seconds = 32.184;
// UTC has kept whole seconds from TAI since 1 January 1972.
constexpr int leap_seconds_first_year = 1972;
// The polynomial is drawn onto the table's first value over the ten years
// before it, and let go of its last value by 2150.
constexpr double fade_in_years = 10;
constexpr double fade_out_end_year = 2150;

// The long-term parabola of the secular tidal braking, seconds.
double long_term(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

double polynomial_delta_t_seconds(double y) {
  if (y < -500) return long_term(y);
  if (y < 500) {
    const double u = y / 100;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 +
                     u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 +
                     u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  if (y < 1800) {
    const double t = y - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 +
                          t * (-0.00037436 +
                               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 + t * -0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547));
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1 / 260.0 - t / 718));
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  if (y < 2150) return long_term(y) - 0.5628 * (2150 - y);
  return long_term(y);
}

namespace {

// TT − UTC where the leap-second table holds, seconds: 32.184 s of TT over
// TAI and the table's TAI − UTC at the UTC date of jd_utc.
double tt_minus_utc(double jd_utc) {
  int year = 0;
  int month = 0;
  int day = 0;
  double day_fraction = 0;
  eraJd2cal(jd_utc, 0, &year, &month, &day, &day_fraction);
  double tai_minus_utc = 0;
  eraDat(year, month, day, day_fraction, &tai_minus_utc);
  return tt_minus_tai_seconds + tai_minus_utc;
}

// The first 1 January on which the table no longer vouches for itself (no
// leap second may have been announced past it), as a Julian Day.
double table_end_jd() {
  static const double end = [] {
    int year = leap_seconds_first_year;
    double ignored = 0;
    while (year < 3000 && eraDat(year, 1, 1, 0, &ignored) == 0) ++year;
    double jd_zero = 0;
    double jd = 0;
    eraCal2jd(year, 1, 1, &jd_zero, &jd);
    return jd_zero + jd;
  }();
  return end;
}

double table_start_jd() {
  double jd_zero = 0;
  double jd = 0;
  eraCal2jd(leap_seconds_first_year, 1, 1, &jd_zero, &jd);
  return jd_zero + jd;
}

}  // namespace

double leap_second_table_end_jd() {
  return table_end_jd();
}

double delta_t_seconds_at(double jd_ut) {
  const double start = table_start_jd();
  const double end = table_end_jd();
  if (jd_ut >= start && jd_ut < end) return tt_minus_utc(jd_ut);
  const double year = decimal_year_of(jd_ut);
  const double polynomial = polynomial_delta_t_seconds(year);
  if (jd_ut < start) {
    // The polynomial's gap to the table at the table's first day, faded in
    // over the ten years before it.
    const double start_year = decimal_year_of(start);
    const double weight =
        std::clamp((year - (start_year - fade_in_years)) / fade_in_years, 0.0, 1.0);
    return polynomial + weight * (tt_minus_utc(start) - polynomial_delta_t_seconds(start_year));
  }
  // The table's last value against the polynomial's, faded out by the year
  // the polynomial gives way to the long-term parabola.
  const double end_year = decimal_year_of(end);
  if (!(end_year < fade_out_end_year)) return polynomial;
  const double weight =
      std::clamp((fade_out_end_year - year) / (fade_out_end_year - end_year), 0.0, 1.0);
  const double last = tt_minus_utc(end - 1.0 / seconds_per_day);
  return polynomial + weight * (last - polynomial_delta_t_seconds(end_year));
}

double delta_t_seconds(double year) {
  return delta_t_seconds_at(jd_j2000 + (year - 2000) * days_per_julian_year);
}

double decimal_year_of(double jd_ut) {
  return 2000.0 + (jd_ut - jd_j2000) / days_per_julian_year;
}

Instant instant_of_ut(double jd_ut) {
  return instant_of_ut(jd_ut, delta_t_seconds_at(jd_ut));
}

double tt_of_ut(double jd_ut) {
  return instant_of_ut(jd_ut).jd_tt;
}

}  // namespace trident
