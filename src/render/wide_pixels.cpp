#include "render/wide_pixels.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

namespace trident {

namespace {

// Ends within this bound go to the screen as they are.
constexpr double direct_bound = 2147483648.0;  // 2^31
// Longer segments are first cut to this square, far beyond the screen.
constexpr double cut_bound = 1073741824.0;  // 2^30

// Liang–Barsky: shrinks the parameter range [t0, t1] of p + t d to the part
// with lo <= coordinate <= hi; false when nothing is left.
bool clip_axis(double p, double d, double lo, double hi, double& t0, double& t1) {
  if (d == 0) return p >= lo && p <= hi;
  double ta = (lo - p) / d;
  double tb = (hi - p) / d;
  if (ta > tb) std::swap(ta, tb);
  if (ta > t0) t0 = ta;
  if (tb < t1) t1 = tb;
  return t0 <= t1;
}

bool within(double v, double bound) {
  return v > -bound && v < bound;
}

}  // namespace

void draw_wide_line(Screen& screen, WidePixel from, WidePixel to, int colour) {
  if (std::isnan(from.x) || std::isnan(from.y) || std::isnan(to.x) || std::isnan(to.y)) return;
  if (within(from.x, direct_bound) && within(from.y, direct_bound) && within(to.x, direct_bound) &&
      within(to.y, direct_bound)) {
    screen.draw_line(static_cast<std::int64_t>(from.x), static_cast<std::int64_t>(from.y),
                     static_cast<std::int64_t>(to.x), static_cast<std::int64_t>(to.y), colour);
    return;
  }
  // Infinite ends cannot be cut by a parameter; a segment with one has no
  // usable direction at this scale and lies off the screen in any case.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
      !std::isfinite(to.y)) {
    return;
  }
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  double t0 = 0;
  double t1 = 1;
  if (!clip_axis(from.x, dx, -cut_bound, cut_bound, t0, t1)) return;
  if (!clip_axis(from.y, dy, -cut_bound, cut_bound, t0, t1)) return;
  const WidePixel a{nearest_pixel(from.x + t0 * dx), nearest_pixel(from.y + t0 * dy)};
  const WidePixel b{nearest_pixel(from.x + t1 * dx), nearest_pixel(from.y + t1 * dy)};
  if (!within(a.x, direct_bound) || !within(a.y, direct_bound) || !within(b.x, direct_bound) ||
      !within(b.y, direct_bound)) {
    return;
  }
  screen.draw_line(static_cast<std::int64_t>(a.x), static_cast<std::int64_t>(a.y),
                   static_cast<std::int64_t>(b.x), static_cast<std::int64_t>(b.y), colour);
}

bool can_reach_screen(WidePixel centre, double reach) {
  return centre.x + reach >= 0 && centre.x - reach <= screen_width - 1 && centre.y + reach >= 0 &&
         centre.y - reach <= screen_height - 1;
}

}  // namespace trident
