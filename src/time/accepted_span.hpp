#pragma once
// The span of instants at which the planetary theory has a real value: both
// planets' eccentricities stay well inside (-1, 1). The date entry refuses
// instants outside it and the running view stops time at its edges.

namespace trident {

// Julian centuries from JD 2451545.0, both edges included.
inline constexpr double accepted_t_min = -1000.0;
inline constexpr double accepted_t_max = 1000.0;

inline constexpr bool in_accepted_span(double t) {
  return t >= accepted_t_min && t <= accepted_t_max;  // false for NaN
}

}  // namespace trident
