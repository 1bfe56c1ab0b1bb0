#pragma once
// Neptune's flattened disk, filled, at the plot centre, and the ring: a circle
// in the plane normal to the reference pole, seen from the Earth as an ellipse
// and turned to the plot's orientation. Both are drawn at the current zoom and
// cut only by the screen's edges.
//
// At any zoom the work follows what can reach the screen: disk lines whose
// rows lie off the screen and ring chords that cannot reach it are not
// computed. Up to a zoom of several hundred the lines and chords are those of
// the stepping loops by repeated addition, pixel for pixel; beyond, where such
// a loop would take millions of steps or stall on the rounding of its angle,
// the lines and chords near the screen are found directly.

#include <cmath>
#include <cstdint>

#include "console/screen.hpp"
#include "geometry/vectors.hpp"
#include "render/wide_pixels.hpp"
#include "scene/scene.hpp"

namespace trident {

// Colour of Neptune's disk, and of a moon behind it (light grey).
inline constexpr int disk_colour = 7;
// Colour of the ring chords (white).
inline constexpr int ring_colour = 15;

// The disk lines stop at 1/1.01 of the polar radius, so the half-width's
// square root never takes a negative argument; held in single precision.
inline constexpr double disk_fill_limit = static_cast<double>(1.01f);
// Spacing of the disk lines on the screen, pixels; held in single precision.
inline constexpr double disk_line_spacing = static_cast<double>(0.6f);

// Fills Neptune's disk with horizontal lines in `disk_colour`: an ellipse of
// `disk_radius` across and `disk_radius` / `polar_ratio` high, its polar axis
// vertical on the screen in either orientation.
void draw_neptune_disk(Screen& screen, const Scene& scene);

// What the ring's chords are drawn with: the angle step and the sky matrix
// that `begin_ring` prepares, and the view they are placed in.
struct RingView {
  double ring_step = 0;                // radians between successive ring points
  Mat3 sky;                            // pole frame to sky frame
  double pole_position_angle_rad = 0;  // radians, turns sky offsets onto the plot
  double ring_radius = 0;              // plot units
  std::int16_t south_up = 0;
  bool mirrored = false;  // east and west swapped on the plot
  double zoom = 0;        // pixels per plot unit
  double centre_x = 0;
  double centre_y = 0;
  double aspect = 0;
};

// The ring step, 1 / (zoom × 40) (chords of about 2.1 pixels at any zoom), and
// the sky matrix of Neptune's last geometry.
RingView begin_ring(const Scene& scene);

// A point of the ring plane (plot units) as an offset from Neptune's centre on
// the plot, plot units, x to the right, y up.
PlaneXY ring_point_to_sky(const RingView& ring, PlaneXY ring_plane_point);

// The pixel position of the ring point at angle a (radians in the ring plane).
WidePixel ring_pixel(const RingView& ring, double a);

// The ring's pixels by a short cut, for runs of stepped angles. A ring
// point's offset on the plot is mathematically a fixed linear map of
// (cos a, sin a): the sky matrix's rows for the plot's axes, turned by the
// position angle. Computed that way, with (cos a, sin a) carried from one
// stepped angle to the next by turning it through the angle's increment, a
// point costs a few multiplications instead of the chain of polar
// conversions of `ring_pixel`. The two ways differ by far less than
// `tolerance` pixels, so wherever the quick position lies farther than that
// from a rounding edge between two pixels both round to the same pixel; at
// the rare point that comes closer, `ring_pixel` itself decides. The pixels
// are therefore always those of `ring_pixel`.
struct QuickRing {
  // The point's sky-frame y and z per unit of the ring's radius, which tell
  // its quadrant: sky = per_cos × cos a + per_sin × sin a.
  double sky_y_per_cos = 0;
  double sky_y_per_sin = 0;
  double sky_z_per_cos = 0;
  double sky_z_per_sin = 0;
  // Pixel position = centre + (per_cos × cos a + per_sin × sin a), per axis,
  // for the first quadrant, the left half-plane and the fourth quadrant.
  double x_per_cos[3] = {};
  double x_per_sin[3] = {};
  double y_per_cos[3] = {};
  double y_per_sin[3] = {};
  double tolerance = 0;      // pixels
  double rounding_safe = 0;  // 0.5 − tolerance: nearer than this to a whole pixel rounds safely
  bool usable = false;       // false for figures too large for the short cut
};

QuickRing quick_ring(const RingView& ring);

// The quick position, unrounded, of the ring point whose angle has this
// cosine and sine.
WidePixel quick_position(const RingView& ring, const QuickRing& quick, double cos_a, double sin_a);

// The pixels of one run of stepped angles, starting at `a`; each later
// angle is the one after the last, a few dozen at most.
class RingRunPixels {
 public:
  RingRunPixels(const RingView& ring, const QuickRing& quick, double a);
  void advance_to(double a);
  WidePixel pixel() const;
  // The quick position itself, unrounded: within a small fraction of a pixel
  // of the full chain's when `usable`.
  WidePixel position() const;

 private:
  const RingView& ring_;
  const QuickRing& quick_;
  double angle_;
  double cos_;
  double sin_;
  double turn_ = 0;
  double turn_cos_ = 1;
  double turn_sin_ = 0;
};

// Carried along the run in the drawing loops, so defined here.
inline void RingRunPixels::advance_to(double a) {
  const double increment = a - angle_;
  if (increment != turn_) {
    turn_ = increment;
    turn_cos_ = std::cos(increment);
    turn_sin_ = std::sin(increment);
  }
  const double c = cos_ * turn_cos_ - sin_ * turn_sin_;
  const double s = sin_ * turn_cos_ + cos_ * turn_sin_;
  cos_ = c;
  sin_ = s;
  angle_ = a;
}

inline WidePixel RingRunPixels::pixel() const {
  // The point's quadrant in the sky plane, as the polar conversion sees it;
  // near an axis, where the quadrant could come out either way, the chain
  // decides.
  constexpr double near_axis = 1e-9;  // of the ring's radius
  const double sky_y = quick_.sky_y_per_cos * cos_ + quick_.sky_y_per_sin * sin_;
  const double sky_z = quick_.sky_z_per_cos * cos_ + quick_.sky_z_per_sin * sin_;
  if (quick_.usable && std::fabs(sky_y) > near_axis && std::fabs(sky_z) > near_axis) {
    const int q = sky_y > 0 && sky_z > 0 ? 0 : (sky_y < 0 ? 1 : 2);
    const double x = ring_.centre_x + (quick_.x_per_cos[q] * cos_ + quick_.x_per_sin[q] * sin_);
    const double y = ring_.centre_y + (quick_.y_per_cos[q] * cos_ + quick_.y_per_sin[q] * sin_);
    // A quick position farther than the tolerance from the halfway line
    // between two pixels rounds as the full chain does.
    const double px = nearest_pixel(x);
    const double py = nearest_pixel(y);
    if (std::fabs(x - px) < quick_.rounding_safe && std::fabs(y - py) < quick_.rounding_safe) {
      return {px, py};
    }
  }
  return ring_pixel(ring_, angle_);
}

// The chords for angles from `start` upward by `ring_step` while not beyond
// `end`; the last one ends up to one step past `end`, so the two halves of
// the ring overlap slightly and close it.
void draw_ring_arc(Screen& screen, const RingView& ring, double start, double end);

}  // namespace trident
