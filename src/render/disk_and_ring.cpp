#include "render/disk_and_ring.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ephemeris/neptune_geometry.hpp"
#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"
#include "render/repeated_addition.hpp"

namespace trident {

namespace {

// Up to this many disk lines, or chords in one ring arc, the figures are drawn
// by stepping with repeated addition; it covers every zoom up to about 520.
constexpr double stepping_limit = 65536;

// Ring chords are looked at in runs: a run whose points cannot reach the
// screen is passed over without computing its chords, one that crosses an
// edge of the screen is halved down to this many chords.
constexpr std::int64_t short_run = 8;
// The most chords whose points are carried from one angle to the next
// without a fresh cosine and sine; also the size of a piece far zoomed in.
constexpr int chord_block = 64;

// Pixels added to every reach: the rounding of the end points to whole
// pixels, the quick form's difference from the full chain and the ring's own
// arithmetic.
constexpr double reach_margin = 4;

// Deepest halving of an arc far zoomed in: the halving stops, at the latest,
// where the angles can no longer be split in double (some 1100 levels near 0).
constexpr std::size_t piece_stack_size = 4096;

constexpr double last_column = screen_width - 1;
constexpr double last_row = screen_height - 1;

// The rows of the disk as they are drawn, one line at a time. Every line is
// in the disk's colour and spans the centre column, so the lines that fall on
// one row cover together just what the widest of them covers, the one nearest
// the disk's equator: each row is filled once, from that line alone.
class DiskRows {
 public:
  DiskRows(Screen& screen, const Scene& scene) : screen_(screen), scene_(scene) {}
  ~DiskRows() { flush(); }

  // The line at height y (plot units, upward); nothing when its row lies off
  // the screen.
  void add_line(double y) {
    const double row =
        nearest_pixel(scene_.view.centre_y - y * scene_.view.zoom * scene_.view.aspect);
    if (!(row >= 0 && row <= last_row)) return;
    const auto r = static_cast<std::int64_t>(row);
    if (pending_ && r == row_) {
      if (std::fabs(y) < std::fabs(widest_y_)) widest_y_ = y;
      return;
    }
    flush();
    pending_ = true;
    row_ = r;
    widest_y_ = y;
  }

 private:
  void flush() {
    if (!pending_) return;
    pending_ = false;
    const double y = widest_y_;
    // Far zoomed in, the lines near the centre lie so close to y = 0 that
    // y² falls below the normal doubles, where arithmetic is slow; it is then
    // far too small to change the half-width, which is the disk's radius.
    const double y_squared = std::fabs(y) < 1e-150 ? 0 : y * y;
    const double half = std::sqrt(scene_.disk_radius * scene_.disk_radius -
                                  y_squared * (scene_.polar_ratio * scene_.polar_ratio));
    if (!(half >= 0)) return;
    const double x1 = nearest_pixel(scene_.view.centre_x - half * scene_.view.zoom);
    const double x2 = nearest_pixel(scene_.view.centre_x + half * scene_.view.zoom);
    if (std::max(x1, x2) < 0 || std::min(x1, x2) > last_column) return;
    // A row is cut to the screen exactly by holding its ends just off it.
    const auto held = [](double x) {
      return static_cast<std::int64_t>(std::clamp(x, -1.0, static_cast<double>(screen_width)));
    };
    screen_.draw_line(held(x1), row_, held(x2), row_, disk_colour);
  }

  Screen& screen_;
  const Scene& scene_;
  bool pending_ = false;
  std::int64_t row_ = 0;
  double widest_y_ = 0;  // plot units
};

bool on_screen(WidePixel p) {
  return p.x >= 0 && p.x <= last_column && p.y >= 0 && p.y <= last_row;
}

void set_ring_pixel(Screen& screen, WidePixel p) {
  screen.set_pixel(static_cast<std::int64_t>(p.x), static_cast<std::int64_t>(p.y), ring_colour);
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

// The pixel between the ends of a chord on the screen that are two pixels
// apart along one axis and at most two along the other, as `draw_line` sets
// it: halfway along the longer axis, and on the other halfway too, or, one
// pixel apart there, at the larger coordinate (lower, or farther right).
WidePixel middle_of_short_chord(WidePixel p1, WidePixel p2) {
  const double width = std::fabs(p2.x - p1.x);
  const double height = std::fabs(p2.y - p1.y);
  WidePixel middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  if (width >= height) {
    if (height == 1) middle.y = std::max(p1.y, p2.y);
  } else if (width == 1) {
    middle.x = std::max(p1.x, p2.x);
  }
  return middle;
}

// How far, in pixels on either axis, a ring point moves per radian at most:
// the ring is a circle of `ring_radius` seen in projection.
double ring_reach_per_radian(const RingView& ring) {
  return ring.ring_radius * ring.zoom * std::max(1.0, std::fabs(ring.aspect));
}

// Whether every point within `reach` pixels of `centre` (on each axis) lies
// on the screen.
bool within_screen(WidePixel centre, double reach) {
  return centre.x - reach >= 0 && centre.x + reach <= last_column && centre.y - reach >= 0 &&
         centre.y + reach <= last_row;
}

// The cosine and sine of an angle of a few turns at most, to within 1e-12:
// the angle less the nearest multiple of a quarter turn, then the series of
// both to the 14th power (its first omitted term is below 1e-13 on an eighth
// of a turn). Cheaper than the library's, for placing runs of chords.
struct CosSin {
  double cos = 1;
  double sin = 0;
};

CosSin approximate_cos_sin(double a) {
  constexpr double quarter_turn = 1.57079632679489661923;
  const double quarters = nearest_pixel(a / quarter_turn);  // the nearest whole number
  const double r = a - quarters * quarter_turn;
  const double r2 = r * r;
  const double c =
      1 +
      r2 * (-1.0 / 2 +
            r2 * (1.0 / 24 + r2 * (-1.0 / 720 +
                                   r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
                                                             r2 * (1.0 / 479001600 +
                                                                   r2 * (-1.0 / 87178291200)))))));
  const double s =
      r *
      (1 + r2 * (-1.0 / 6 +
                 r2 * (1.0 / 120 +
                       r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 +
                                                                      r2 * (1.0 / 6227020800)))))));
  switch (static_cast<std::int64_t>(quarters) & 3) {
    case 0:
      return {c, s};
    case 1:
      return {-s, c};
    case 2:
      return {-c, -s};
    default:
      return {s, -c};
  }
}

// Where the ring point at angle a lies, to within a small fraction of a
// pixel: the quick linear form where it is usable, else the full chain.
WidePixel ring_position(const RingView& ring, const QuickRing& quick, double a) {
  if (!quick.usable) return ring_pixel(ring, a);
  const CosSin turn = approximate_cos_sin(a);
  return quick_position(ring, quick, turn.cos, turn.sin);
}

// The `count` chords of a run of stepped angles from `a`, in turns of at
// most one block, each started afresh from the cosine and sine of its first
// angle so that turning them from one angle to the next cannot drift.
// Returns the angle after the last step, where the next run starts.
double draw_ring_run(Screen& screen, const RingView& ring, const QuickRing& quick, double a,
                     std::int64_t count) {
  const double step = ring.ring_step;
  // The points of a block first, then its chords: the arithmetic of the
  // points is not interrupted by the drawing. Each is filled before use.
  double xs[chord_block + 1];
  double ys[chord_block + 1];
  while (count > 0) {
    const std::int64_t block = std::min<std::int64_t>(count, chord_block);
    RingRunPixels run(ring, quick, a);
    WidePixel p = run.pixel();
    xs[0] = p.x;
    ys[0] = p.y;
    for (std::int64_t i = 1; i <= block; ++i) {
      // The end of each chord is the start of the next: the same angle.
      a = a + step;
      run.advance_to(a);
      p = run.pixel();
      xs[i] = p.x;
      ys[i] = p.y;
    }
    // Most chords are a few pixels long and lie on the screen: those that
    // span at most two pixels on either axis are their end pixels and the
    // one between them, set directly; the end a chord shares with the one
    // before is set once.
    bool start_set = false;
    for (std::int64_t i = 0; i < block; ++i) {
      const WidePixel p1{xs[i], ys[i]};
      const WidePixel p2{xs[i + 1], ys[i + 1]};
      const double width = std::fabs(p2.x - p1.x);
      const double height = std::fabs(p2.y - p1.y);
      if (width <= 2 && height <= 2 && on_screen(p1) && on_screen(p2)) {
        if (!start_set) set_ring_pixel(screen, p1);
        if (width == 2 || height == 2) set_ring_pixel(screen, middle_of_short_chord(p1, p2));
        set_ring_pixel(screen, p2);
        start_set = true;
        continue;
      }
      draw_chord(screen, p2, p1);
      start_set = false;
    }
    count -= block;
  }
  return a;
}

// The chords of an arc by stepping from `start` with repeated addition. The
// chords are taken in runs of consecutive indices, halved while a run's points
// can reach the screen without all lying on it; a run that cannot is passed
// over, and a run that lies on the screen is drawn whole. The runs are drawn
// in the order of their indices; the angle at which a run starts after a
// gap is found by `add_repeatedly`, exactly as the stepping would reach it.
void step_ring_arc(Screen& screen, const RingView& ring, double start, double end) {
  const double step = ring.ring_step;
  const double reach_per_radian = ring_reach_per_radian(ring);
  const std::int64_t chords =
      add_repeatedly({start, 0}, step, std::numeric_limits<std::int64_t>::max(), end).additions;
  struct Run {
    std::int64_t first = 0;  // the index of the run's first chord
    std::int64_t count = 0;
  };
  std::array<Run, 64> runs;  // halving 2^16 chords needs fewer than 20 levels
  std::size_t pending = 0;
  runs[pending++] = {0, chords};
  const QuickRing quick = quick_ring(ring);
  const double no_limit = std::numeric_limits<double>::infinity();
  // The stepped angle at the last chord index reached, as the loop has it.
  RepeatedAddition reached{start, 0};
  const auto draw = [&](const Run& run) {
    if (reached.additions != run.first) {
      reached = add_repeatedly(reached, step, run.first, no_limit);
    }
    reached = {draw_ring_run(screen, ring, quick, reached.value, run.count), run.first + run.count};
  };
  while (pending > 0) {
    const Run run = runs[--pending];
    if (run.count <= short_run) {
      draw(run);
      continue;
    }
    const std::int64_t half = run.count / 2;
    // Where the run's middle lies needs only its angle as a multiple of the
    // step: the stepped angle differs from it in its last digits alone,
    // far below a pixel, and so do the angles of the run's points, which
    // the factor covers.
    const double middle = start + static_cast<double>(run.first + half) * step;
    const double reach =
        reach_per_radian * step * static_cast<double>(run.count - half + 1) * 1.001 + reach_margin;
    const WidePixel centre = ring_position(ring, quick, middle);
    if (!can_reach_screen(centre, reach)) continue;
    if (within_screen(centre, reach)) {
      draw(run);
      continue;
    }
    runs[pending++] = {run.first + half, run.count - half};
    runs[pending++] = {run.first, half};
  }
}

// Left without initial values: the halving keeps thousands of them on hand
// and fills each before use.
struct ArcPiece {
  double from;  // radians
  double to;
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

void draw_neptune_disk(Screen& screen, const Scene& scene) {
  const ViewSettings& view = scene.view;
  const double y_max = scene.disk_radius / (disk_fill_limit * scene.polar_ratio);
  const double step = disk_line_spacing / view.zoom;
  const double scale = view.zoom * view.aspect;
  DiskRows rows(screen, scene);
  if (2 * y_max / step <= stepping_limit) {
    // The stepping loop, from the lowest line up, drawn only where its rows
    // can be on the screen: the lines below it are passed over with
    // `add_repeatedly`, which lands on the loop's own values, and the loop
    // stops above the screen's top row.
    double y = -y_max;
    double y_top = y_max;
    if (scale > 0) {
      const double below_screen = (view.centre_y - last_row - 2) / scale;
      const double above_screen = (view.centre_y + 2) / scale;
      if (below_screen > y) {
        y = add_repeatedly({y, 0}, step, std::numeric_limits<std::int64_t>::max(), below_screen)
                .value;
      }
      y_top = std::min(y_max, above_screen);
    }
    for (; y <= y_top; y = y + step) rows.add_line(y);
    return;
  }
  // Far zoomed in the disk is much taller than the screen: the lines lie on
  // the grid j × step − r (the same grid as −y_max + k × step, with r the
  // exact remainder of y_max by step), and only the indices j whose rows can
  // be on the screen are visited, at most some 800.
  if (!(scale > 0)) return;
  const double r = std::fmod(y_max, step);
  const double y_low = std::max(-y_max, (view.centre_y - screen_height) / scale);
  const double y_high = std::min(y_max, (view.centre_y + 1) / scale);
  if (!(y_low <= y_high)) return;
  const double first = std::ceil((y_low + r) / step);
  const double last = std::floor((y_high + r) / step);
  for (double j = first; j <= last; j += 1) {
    const double y = j * step - r;
    if (y >= -y_max && y <= y_max) rows.add_line(y);
  }
}

RingView begin_ring(const Scene& scene) {
  const ViewSettings& view = scene.view;
  RingView ring;
  ring.ring_step = 1 / (view.zoom * 40);
  ring.sky = sky_matrix(scene.neptune.earth_lon_pf, scene.neptune.earth_lat_pf);
  ring.pole_position_angle_rad = scene.neptune.pole_position_angle_rad;
  ring.ring_radius = scene.ring_radius;
  ring.south_up = view.south_up;
  ring.mirrored = view.mirrored;
  ring.zoom = view.zoom;
  ring.centre_x = view.centre_x;
  ring.centre_y = view.centre_y;
  ring.aspect = view.aspect;
  return ring;
}

PlaneXY ring_point_to_sky(const RingView& ring, PlaneXY ring_plane_point) {
  const Vec3 in_sky = rotate_vector(ring.sky, Vec3{ring_plane_point.x, ring_plane_point.y, 0});
  // The component toward the Earth plays no part in the picture.
  Polar turned = to_polar(in_sky.y, in_sky.z);
  turned.angle = turned.angle + ring.pole_position_angle_rad;
  if (ring.south_up == 1) turned.angle = turned.angle - pi;
  PlaneXY on_plot = from_polar(turned);
  if (ring.mirrored) on_plot.x = -on_plot.x;
  return on_plot;
}

WidePixel ring_pixel(const RingView& ring, double a) {
  const PlaneXY offset = ring_point_to_sky(ring, from_polar(Polar{a, ring.ring_radius}));
  return {nearest_pixel(offset.x * ring.zoom + ring.centre_x),
          nearest_pixel(ring.centre_y - offset.y * ring.zoom * ring.aspect)};
}

QuickRing quick_ring(const RingView& ring) {
  const double turn = ring.pole_position_angle_rad - (ring.south_up == 1 ? pi : 0);
  const Mat3& sky = ring.sky;
  const double across = ring.ring_radius * ring.zoom;
  const double down = ring.ring_radius * ring.zoom * ring.aspect;
  QuickRing quick;
  quick.sky_y_per_cos = sky(1, 0);
  quick.sky_y_per_sin = sky(1, 1);
  quick.sky_z_per_cos = sky(2, 0);
  quick.sky_z_per_sin = sky(2, 1);
  // The polar conversion lifts the arc tangent into [0, two_pi) with the
  // eight-digit pi, so the chain turns the points of the left half-plane by
  // pi − π more, and those of the fourth quadrant by two_pi − 2π more.
  const double quadrant_turn[3] = {0, pi - full_precision_pi, two_pi - 2 * full_precision_pi};
  for (int q = 0; q < 3; ++q) {
    const double c = std::cos(turn + quadrant_turn[q]);
    const double s = std::sin(turn + quadrant_turn[q]);
    quick.x_per_cos[q] = across * (c * sky(1, 0) - s * sky(2, 0));
    quick.x_per_sin[q] = across * (c * sky(1, 1) - s * sky(2, 1));
    quick.y_per_cos[q] = -down * (s * sky(1, 0) + c * sky(2, 0));
    quick.y_per_sin[q] = -down * (s * sky(1, 1) + c * sky(2, 1));
  }
  if (ring.mirrored) {
    for (int q = 0; q < 3; ++q) {
      quick.x_per_cos[q] = -quick.x_per_cos[q];
      quick.x_per_sin[q] = -quick.x_per_sin[q];
    }
  }
  // Beyond the quadrant turns both ways carry rounding errors of some 1e-14
  // of the figure's size in pixels (and of the centre's position); the
  // tolerance is a thousand times that, which also covers the drift of turning
  // (cos a, sin a) through a run of chords.
  const double extent =
      std::fabs(across) + std::fabs(down) + std::fabs(ring.centre_x) + std::fabs(ring.centre_y) + 1;
  quick.tolerance = 1e-11 * extent + 1e-9;
  quick.rounding_safe = 0.5 - quick.tolerance;
  quick.usable = std::isfinite(extent) && extent < 1e9;
  return quick;
}

RingRunPixels::RingRunPixels(const RingView& ring, const QuickRing& quick, double a)
    : ring_(ring), quick_(quick), angle_(a), cos_(std::cos(a)), sin_(std::sin(a)) {}

WidePixel quick_position(const RingView& ring, const QuickRing& quick, double cos_a, double sin_a) {
  const double sky_y = quick.sky_y_per_cos * cos_a + quick.sky_y_per_sin * sin_a;
  const double sky_z = quick.sky_z_per_cos * cos_a + quick.sky_z_per_sin * sin_a;
  const int q = sky_y > 0 && sky_z > 0 ? 0 : (sky_y < 0 ? 1 : 2);
  return {ring.centre_x + (quick.x_per_cos[q] * cos_a + quick.x_per_sin[q] * sin_a),
          ring.centre_y + (quick.y_per_cos[q] * cos_a + quick.y_per_sin[q] * sin_a)};
}

WidePixel RingRunPixels::position() const {
  return quick_position(ring_, quick_, cos_, sin_);
}

void draw_ring_arc(Screen& screen, const RingView& ring, double start, double end) {
  if ((end - start) / ring.ring_step <= stepping_limit) {
    step_ring_arc(screen, ring, start, end);
  } else {
    split_ring_arc(screen, ring, start, end);
  }
}

}  // namespace trident
