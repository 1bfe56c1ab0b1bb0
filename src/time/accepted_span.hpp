#pragma once
// The span of instants at which the planetary theory has a real value: both
// planets' eccentricities stay well inside (-1, 1). The date entry refuses
// instants outside it, the running view stops time at its edges and the
// observer tools refuse to run beyond them.

#include <string>

namespace trident {

// Julian centuries from JD 2451545.0, both edges included.
inline constexpr double accepted_t_min = -1000.0;
inline constexpr double accepted_t_max = 1000.0;

inline constexpr bool in_accepted_span(double t) {
  return t >= accepted_t_min && t <= accepted_t_max;  // false for NaN
}

// The Julian Day of an edge of the span (`accepted_t_min` or
// `accepted_t_max`) as the messages write it, in whole digits: "-34073455"
// and "38976545".
std::string accepted_edge_jd_text(double t_edge);

}  // namespace trident
