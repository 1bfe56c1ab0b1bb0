#include "render/repeated_addition.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace trident {

namespace {

// The bits of a double and back, as std::bit_cast does (the browser build's
// library, libc++ 14, has no std::bit_cast).
std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double double_of_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// 2^k as a double, for the exponents of normal doubles (-1022 ≤ k ≤ 1023).
double power_of_two(int k) {
  return double_of_bits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// Additions that may be taken as one jump from y with the settled increment
// `increment`, keeping y and every value up to one step past the jump inside
// the binade of y, so that each of them rounds exactly as the first ones did.
double additions_within_binade(double y, double increment) {
  // |y| in [2^(exponent-1), 2^exponent), as frexp gives it; read from the bits
  // of y where the binade's edges and spacing are normal doubles, which
  // covers every value the figures step through.
  const int biased = static_cast<int>((bits_of(y) >> 52) & 0x7FF);
  double spacing = 0;
  double upper_edge = 0;
  double lower_edge = 0;
  if (biased >= 53 && biased <= 2045) {
    const int exponent = biased - 1022;
    spacing = power_of_two(exponent - 53);
    upper_edge = power_of_two(exponent);
    lower_edge = power_of_two(exponent - 1);
  } else {
    int exponent = 0;
    std::frexp(y, &exponent);
    spacing = std::ldexp(1.0, exponent - 53);
    upper_edge = std::ldexp(1.0, exponent);
    lower_edge = std::ldexp(1.0, exponent - 1);
  }
  // The distance to the binade's far edge in the direction of the steps, less
  // one spacing so that no value rounds onto the edge itself.
  const double room = y > 0 ? upper_edge - y - spacing : -y - lower_edge - spacing;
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
