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

#include <cstdint>

#include "console/screen.hpp"
#include "core/program_state.hpp"
#include "geometry/vectors.hpp"
#include "plot/wide_pixels.hpp"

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
void draw_neptune_disk(Screen& screen, const ProgramState& state);

// What the ring's chords are drawn with: the angle step and the sky matrix
// that `begin_ring` prepares, and the view they are placed in.
struct RingView {
  double ring_step = 0;            // radians between successive ring points
  Mat3 sky;                        // pole frame to sky frame
  double pole_position_angle = 0;  // radians, turns sky offsets onto the plot
  std::int16_t south_up = 0;
  double zoom = 0;  // pixels per plot unit
  double centre_x = 0;
  double centre_y = 0;
  double aspect = 0;
};

// The ring step, 1 / (zoom × 40) (chords of about 2.1 pixels at any zoom), and
// the sky matrix of Neptune's last geometry.
RingView begin_ring(const ProgramState& state);

// A point of the ring plane (plot units) as an offset from Neptune's centre on
// the plot, plot units, x to the right, y up.
PlaneXY ring_point_to_sky(const RingView& ring, PlaneXY ring_plane_point);

// The pixel position of the ring point at angle a (radians in the ring plane).
WidePixel ring_pixel(const RingView& ring, double a);

// The chord from the ring point at a + ring_step to the one at a.
void ring_chord(Screen& screen, const RingView& ring, double a);

// The chords for angles from `start` upward by `ring_step` while not beyond
// `end`; the last one ends up to one step past `end`, so the two halves of
// the ring overlap slightly and close it.
void draw_ring_arc(Screen& screen, const RingView& ring, double start, double end);

}  // namespace trident
