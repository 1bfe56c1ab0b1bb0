#pragma once
// The fractional part of a number, as the clock and the angles reduce it.

#include <cmath>

namespace trident {

// The signed fractional part: x minus x truncated toward zero; 0 stays 0.
// The clock's minutes and the reduction of angles to one turn both take it.
inline double frac_part(double x) {
  if (x == 0) return 0;
  const double magnitude = std::fabs(x);
  const double fraction = magnitude - std::floor(magnitude);
  return x < 0 ? -fraction : fraction;
}

}  // namespace trident
