#include "render/repeated_addition.hpp"

#include <cmath>

namespace trident {

namespace {

// Additions that may be taken as one jump from y with the settled increment
// `increment`, keeping y and every value up to one step past the jump inside
// the binade of y, so that each of them rounds exactly as the first ones did.
double additions_within_binade(double y, double increment) {
  int exponent = 0;
  std::frexp(y, &exponent);  // |y| in [2^(exponent-1), 2^exponent)
  const double spacing = std::ldexp(1.0, exponent - 53);
  // The distance to the binade's far edge in the direction of the steps, less
  // one spacing so that no value rounds onto the edge itself.
  const double room = y > 0 ? std::ldexp(1.0, exponent) - y - spacing
                            : -y - std::ldexp(1.0, exponent - 1) - spacing;
  return std::floor(room / increment) - 2;
}

}  // namespace

RepeatedAddition add_repeatedly(RepeatedAddition from, double step, std::int64_t max_additions,
                                double limit) {
  double y = from.value;
  std::int64_t k = from.additions;
  while (k < max_additions && y <= limit) {
    const double y1 = y + step;
    const double y2 = y1 + step;
    const double increment = y1 - y;  // exact: both are multiples of one spacing
    if (y1 == y) break;               // the step is lost in the rounding: the loop would never end
    double jump = 0;
    if (y != 0 && increment > 0 && y2 - y1 == increment) {
      jump = additions_within_binade(y, increment);
      jump = std::fmin(jump, std::floor((limit - y) / increment) - 1);
      jump = std::fmin(jump, static_cast<double>(max_additions - k));
    }
    if (jump >= 2) {
      // Every addition in the run adds exactly `increment`.
      y = y + jump * increment;
      k += static_cast<std::int64_t>(jump);
    } else {
      y = y1;
      k += 1;
    }
  }
  return {y, k};
}

}  // namespace trident
