#include "plot/disk_and_ring.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"

namespace trident {

namespace {

// Up to this many disk lines, or chords in one ring arc, the figures are drawn
// by stepping with repeated addition; it covers every zoom up to about 520.
constexpr double stepping_limit = 65536;

// Ring chords are looked at in blocks: a block whose points cannot reach the
// screen is passed over without computing its chords.
constexpr int chord_block = 64;

// Pixels added to every reach: the rounding of the end points to whole
// pixels and of the ring's own arithmetic.
constexpr double reach_margin = 4;

// Deepest halving of an arc far zoomed in: the halving stops, at the latest,
// where the angles can no longer be split in double (some 1100 levels near 0).
constexpr std::size_t piece_stack_size = 4096;

constexpr double last_column = screen_width - 1;
constexpr double last_row = screen_height - 1;

// One line of the disk at height y (plot units, upward); nothing when its
// row lies off the screen.
void draw_disk_line(Screen& screen, const ProgramState& state, double y) {
  const double row = nearest_pixel(state.centre_y - y * state.zoom * state.aspect);
  if (!(row >= 0 && row <= last_row)) return;
  const double half = std::sqrt(disk_radius * disk_radius - y * y * (polar_ratio * polar_ratio));
  if (!(half >= 0)) return;
  const double x1 = nearest_pixel(state.centre_x - half * state.zoom);
  const double x2 = nearest_pixel(state.centre_x + half * state.zoom);
  if (std::max(x1, x2) < 0 || std::min(x1, x2) > last_column) return;
  // A row is cut to the screen exactly by holding its ends just off it.
  const auto held = [](double x) {
    return static_cast<std::int64_t>(std::clamp(x, -1.0, static_cast<double>(screen_width)));
  };
  const auto r = static_cast<std::int64_t>(row);
  screen.draw_line(held(x1), r, held(x2), r, disk_colour);
}

// A chord from p2 to p1; nothing when both ends lie beyond the same edge of
// the screen, since then no pixel of it is on the screen.
void draw_chord(Screen& screen, WidePixel p2, WidePixel p1) {
  if ((p1.x < 0 && p2.x < 0) || (p1.x > last_column && p2.x > last_column) ||
      (p1.y < 0 && p2.y < 0) || (p1.y > last_row && p2.y > last_row)) {
    return;
  }
  draw_wide_line(screen, p2, p1, ring_colour);
}

// How far, in pixels on either axis, a ring point moves per radian at most:
// the ring is a circle of `ring_radius` seen in projection.
double ring_reach_per_radian(const RingView& ring) {
  return ring_radius * ring.zoom * std::max(1.0, std::fabs(ring.aspect));
}

// The chords of an arc by stepping from `start` with repeated addition, in
// blocks; a block whose first point lies too far off the screen for any of
// its chords to reach it is stepped over without computing the chords.
void step_ring_arc(Screen& screen, const RingView& ring, double start, double end) {
  const double step = ring.ring_step;
  const double block_reach = ring_reach_per_radian(ring) * (chord_block * step) + reach_margin;
  double a = start;
  while (a <= end) {
    WidePixel p1 = ring_pixel(ring, a);
    if (!can_reach_screen(p1, block_reach)) {
      for (int i = 0; i < chord_block && a <= end; ++i) a = a + step;
      continue;
    }
    for (int i = 0; i < chord_block && a <= end; ++i) {
      // The end of this chord is the start of the next: the same angle.
      const double next = a + step;
      const WidePixel p2 = ring_pixel(ring, next);
      draw_chord(screen, p2, p1);
      p1 = p2;
      a = next;
    }
  }
}

struct ArcPiece {
  double from = 0;  // radians
  double to = 0;
};

// The chords of an arc whose start angles, start + k × step, lie in the
// piece: from `from` up to but not including `to`, or up to and including
// `end` for the arc's last piece. A piece narrower than the angles can
// resolve (or one that may no longer be split) is drawn as one chord between
// its ends.
void draw_piece(Screen& screen, const RingView& ring, double start, double end, ArcPiece piece) {
  const double step = ring.ring_step;
  const double first = std::ceil((piece.from - start) / step);
  const double last =
      piece.to == end ? std::floor((end - start) / step) : std::ceil((piece.to - start) / step) - 1;
  if (!(last - first <= chord_block)) {
    draw_chord(screen, ring_pixel(ring, piece.to), ring_pixel(ring, piece.from));
    return;
  }
  WidePixel p1 = ring_pixel(ring, start + first * step);
  for (double k = first; k <= last; k += 1) {
    const WidePixel p2 = ring_pixel(ring, start + (k + 1) * step);
    draw_chord(screen, p2, p1);
    p1 = p2;
  }
}

// The chords of an arc far zoomed in, where stepping would take millions of
// steps or stall: the arc is halved again and again, and only pieces whose
// points can reach the screen are kept, down to pieces of one block of
// chords. The chords keep the angles of the stepping, start + k × step.
void split_ring_arc(Screen& screen, const RingView& ring, double start, double end) {
  const double step = ring.ring_step;
  const double reach_per_radian = ring_reach_per_radian(ring);
  std::array<ArcPiece, piece_stack_size> pieces;
  std::size_t count = 0;
  pieces[count++] = {start, end};
  while (count > 0) {
    const ArcPiece piece = pieces[--count];
    const double half_width = (piece.to - piece.from) / 2;
    const double middle = piece.from + half_width;
    // The piece's chords start within half_width of the middle and end up to
    // one step further.
    const double reach = reach_per_radian * (half_width + step) + reach_margin;
    if (!can_reach_screen(ring_pixel(ring, middle), reach)) continue;
    const bool can_split =
        piece.from < middle && middle < piece.to && count + 2 <= piece_stack_size;
    if (piece.to - piece.from <= chord_block * step || !can_split) {
      draw_piece(screen, ring, start, end, piece);
      continue;
    }
    pieces[count++] = {middle, piece.to};
    pieces[count++] = {piece.from, middle};
  }
}

}  // namespace

void draw_neptune_disk(Screen& screen, const ProgramState& state) {
  const double y_max = disk_radius / (disk_fill_limit * polar_ratio);
  const double step = disk_line_spacing / state.zoom;
  if (2 * y_max / step <= stepping_limit) {
    for (double y = -y_max; y <= y_max; y = y + step) {
      draw_disk_line(screen, state, y);
    }
    return;
  }
  // Far zoomed in the disk is much taller than the screen: the lines lie on
  // the grid j × step − r (the same grid as −y_max + k × step, with r the
  // exact remainder of y_max by step), and only the indices j whose rows can
  // be on the screen are visited, at most some 800.
  const double scale = state.zoom * state.aspect;
  if (!(scale > 0)) return;
  const double r = std::fmod(y_max, step);
  const double y_low = std::max(-y_max, (state.centre_y - screen_height) / scale);
  const double y_high = std::min(y_max, (state.centre_y + 1) / scale);
  if (!(y_low <= y_high)) return;
  const double first = std::ceil((y_low + r) / step);
  const double last = std::floor((y_high + r) / step);
  for (double j = first; j <= last; j += 1) {
    const double y = j * step - r;
    if (y >= -y_max && y <= y_max) draw_disk_line(screen, state, y);
  }
}

RingView begin_ring(const ProgramState& state) {
  RingView ring;
  ring.ring_step = 1 / (state.zoom * 40);
  ring.sky = sky_matrix(state.neptune.earth_lon_pf, state.neptune.earth_lat_pf);
  ring.pole_position_angle = state.neptune.pole_position_angle;
  ring.south_up = state.south_up;
  ring.zoom = state.zoom;
  ring.centre_x = state.centre_x;
  ring.centre_y = state.centre_y;
  ring.aspect = state.aspect;
  return ring;
}

PlaneXY ring_point_to_sky(const RingView& ring, PlaneXY ring_plane_point) {
  const Vec3 in_sky = rotate_vector(ring.sky, Vec3{ring_plane_point.x, ring_plane_point.y, 0});
  // The component toward the Earth plays no part in the picture.
  Polar turned = to_polar(in_sky.y, in_sky.z);
  turned.angle = turned.angle + ring.pole_position_angle;
  if (ring.south_up == 1) turned.angle = turned.angle - pi;
  return from_polar(turned);
}

WidePixel ring_pixel(const RingView& ring, double a) {
  const PlaneXY offset = ring_point_to_sky(ring, from_polar(Polar{a, ring_radius}));
  return {nearest_pixel(offset.x * ring.zoom + ring.centre_x),
          nearest_pixel(ring.centre_y - offset.y * ring.zoom * ring.aspect)};
}

void ring_chord(Screen& screen, const RingView& ring, double a) {
  const WidePixel p1 = ring_pixel(ring, a);
  const WidePixel p2 = ring_pixel(ring, a + ring.ring_step);
  draw_chord(screen, p2, p1);
}

void draw_ring_arc(Screen& screen, const RingView& ring, double start, double end) {
  if ((end - start) / ring.ring_step <= stepping_limit) {
    step_ring_arc(screen, ring, start, end);
  } else {
    split_ring_arc(screen, ring, start, end);
  }
}

}  // namespace trident
