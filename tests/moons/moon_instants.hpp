#pragma once
// Instants at which the moon theories are checked: thousands spread evenly
// over 1800–2200 (every time of day included), and a few far ones out to the
// edges of the accepted span.

#include <cmath>
#include <vector>

#include "geometry/vectors.hpp"
#include "time/accepted_span.hpp"

namespace trident::moon_test {

inline constexpr double j2000_jd = 2451545;
inline constexpr double days_per_century = 36525;

// Julian centuries from J2000 of a Julian Day.
inline double centuries_of(double jd) {
  return (jd - j2000_jd) / days_per_century;
}

// Julian Days from 1800 January 1 to 2200 January 1, spread by steps of the
// golden ratio of the span, so that every time of day and every phase of the
// moons' orbits is met.
inline std::vector<double> modern_julian_days(int count = 3000) {
  constexpr double jd_1800 = 2378496.5;
  constexpr double jd_2200 = 2524593.5;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  std::vector<double> days;
  for (int k = 0; k < count; ++k) {
    const double phase = std::fmod(k * golden, 1.0);
    days.push_back(jd_1800 + phase * (jd_2200 - jd_1800));
  }
  return days;
}

// Far instants, in Julian centuries from J2000, the span's edges included.
inline std::vector<double> far_centuries() {
  return {accepted_t_min, -873.21, -250.5, -30.0, 12.5, 333.3, 999.99, accepted_t_max};
}

inline double length_of(const Vec3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline bool is_finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace trident::moon_test
