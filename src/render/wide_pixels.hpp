#pragma once
// Pixel positions carried as doubles, so that figures far larger than the
// screen (at high zoom) are placed and cut by the screen exactly, with no
// wrap-around of 16-bit pixel numbers.

#include <cmath>

#include "console/screen.hpp"

namespace trident {

// A pixel position in double, already rounded to a whole pixel.
struct WidePixel {
  double x = 0;
  double y = 0;
};

// The whole pixel nearest to a value, halves to the even one, in double.
// Adding and taking away 2^52 leaves a whole number rounded to the nearest,
// halves to even, as the default rounding of the additions does: the same as
// std::nearbyint, without a call into the library for every point. Negative
// values are rounded as their magnitude, so halves go to the even one there
// too.
inline double nearest_pixel(double value) {
  constexpr double whole_numbers_from = 4503599627370496.0;  // 2^52
  const double magnitude = std::fabs(value);
  if (!(magnitude < whole_numbers_from)) return value;  // a whole number already, ±inf or NaN
  return std::copysign((magnitude + whole_numbers_from) - whole_numbers_from, value);
}

// Draws the segment between two pixel positions: exactly as `Screen::draw_line`
// when both ends lie within ±2^31, otherwise the segment is first cut in
// double to a square of ±2^30, far beyond the screen, so that its part on the
// screen appears as for any other line. A segment with a NaN end is not drawn.
void draw_wide_line(Screen& screen, WidePixel from, WidePixel to, int colour);

// Whether a point within `reach` pixels of `centre` (on each axis) can lie on
// the screen.
bool can_reach_screen(WidePixel centre, double reach);

}  // namespace trident
