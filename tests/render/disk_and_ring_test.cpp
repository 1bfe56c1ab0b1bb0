#include "render/disk_and_ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "console/quiet_device.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"
#include "render/plot_frame.hpp"
#include "render/scene_at.hpp"

namespace trident {
namespace {

using testing::QuietDevice;

Scene view_at(double zoom, const NeptuneGeometry& neptune, std::int16_t south_up = 0) {
  return testing::scene_at(zoom, neptune, south_up);
}

// The repaint as plain stepping loops by repeated addition, every disk line
// and every chord computed and handed to the screen, for comparison. Pixels
// are rounded in double, so that the reference stays sound where the ring
// leaves the 16-bit range.
void reference_repaint(Screen& screen, const Scene& scene) {
  const ViewSettings& s = scene.view;
  const NeptuneGeometry& neptune = scene.neptune;
  screen.clear();
  const double ring_step = 1 / (s.zoom * 40);
  const Mat3 sky = sky_matrix(neptune.earth_lon_pf, neptune.earth_lat_pf);
  const auto ring_point = [&](double a, std::int64_t& px, std::int64_t& py) {
    const PlaneXY in_plane = from_polar(Polar{a, ring_radius});
    const Vec3 out = rotate_vector(sky, Vec3{in_plane.x, in_plane.y, 0});
    Polar turned = to_polar(out.y, out.z);
    turned.angle = turned.angle + neptune.pole_position_angle_rad;
    if (s.south_up == 1) turned.angle = turned.angle - pi;
    const PlaneXY p = from_polar(turned);
    px = static_cast<std::int64_t>(std::nearbyint(p.x * s.zoom + s.centre_x));
    py = static_cast<std::int64_t>(std::nearbyint(s.centre_y - p.y * s.zoom * s.aspect));
  };
  const auto arc = [&](double start, double end) {
    for (double a = start; a <= end; a = a + ring_step) {
      std::int64_t x1, y1, x2, y2;
      ring_point(a, x1, y1);
      ring_point(a + ring_step, x2, y2);
      screen.draw_line(x2, y2, x1, y1, 15);
    }
  };
  arc(0, pi);
  const double y_max = disk_radius / (static_cast<double>(1.01f) * polar_ratio);
  const double step = static_cast<double>(0.6f) / s.zoom;
  for (double y = -y_max; y <= y_max; y = y + step) {
    const double half = std::sqrt(disk_radius * disk_radius - y * y * (polar_ratio * polar_ratio));
    const auto x1 = static_cast<std::int64_t>(std::nearbyint(s.centre_x - half * s.zoom));
    const auto x2 = static_cast<std::int64_t>(std::nearbyint(s.centre_x + half * s.zoom));
    const auto row = static_cast<std::int64_t>(std::nearbyint(s.centre_y - y * s.zoom * s.aspect));
    screen.draw_line(x1, row, x2, row, 7);
  }
  arc(pi, two_pi);
  draw_plot_frame(screen);
}

int differing_pixels(const Screen& a, const Screen& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
  return n;
}

int pixels_of(const Screen& screen, int colour) {
  int n = 0;
  for (const std::uint8_t p : screen.pixels()) n += p == colour;
  return n;
}

struct Geometry {
  const char* name;
  NeptuneGeometry neptune;
  std::int16_t south_up;
};

NeptuneGeometry edge_on() {
  NeptuneGeometry g = neptune_ephemeris(0);
  g.earth_lat_pf = 0;
  return g;
}

// Up to a zoom of a few hundred the repaint is that of the stepping loops,
// pixel for pixel: the zooms of up to twelve Z presses from start-up, and 380
// and 500, where the ring already leaves the 16-bit range.
TEST(NeptuneRepaint, MatchesTheSteppingLoopsPixelForPixel) {
  const Geometry geometries[] = {
      {"J2000 north up", neptune_ephemeris(0), 0},
      {"1990 south up", neptune_ephemeris(-0.1), 1},
      {"ring edge-on", edge_on(), 0},
  };
  QuietDevice device;
  Screen mine(device);
  Screen reference(device);
  for (const Geometry& g : geometries) {
    std::vector<double> zooms;
    for (int k = 0; k <= 11; ++k) zooms.push_back(default_zoom * std::ldexp(1.0, k));
    zooms.push_back(380);
    zooms.push_back(500);
    for (const double zoom : zooms) {
      const Scene scene = view_at(zoom, g.neptune, g.south_up);
      redraw_plot(mine, scene);
      reference_repaint(reference, scene);
      EXPECT_EQ(differing_pixels(mine, reference), 0) << g.name << ", zoom " << zoom;
    }
  }
}

// Beyond, where the lines and chords near the screen are found directly, the
// picture still agrees with the stepping loops but for the odd pixel where a
// rounding falls the other way. Edge-on, the ring crosses the screen.
TEST(NeptuneRepaint, FarZoomedInAgreesWithTheSteppingLoops) {
  QuietDevice device;
  Screen mine(device);
  Screen reference(device);
  for (const NeptuneGeometry& neptune : {neptune_ephemeris(0), edge_on()}) {
    for (const double zoom : {default_zoom * 8192, 3000.0}) {
      const Scene scene = view_at(zoom, neptune);
      redraw_plot(mine, scene);
      reference_repaint(reference, scene);
      EXPECT_LE(differing_pixels(mine, reference), 8) << "zoom " << zoom;
    }
  }
}

TEST(NeptuneDisk, AtStartUpZoomCoversRows237To243) {
  QuietDevice device;
  Screen screen(device);
  draw_neptune_disk(screen, view_at(default_zoom, neptune_ephemeris(0)));
  int top = 480, bottom = -1, left = 640, right = -1;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (screen.get_pixel(x, y) != disk_colour) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(top, 237);
  EXPECT_EQ(bottom, 243);
  EXPECT_EQ(left, 413);
  EXPECT_EQ(right, 419);
  // The last line, at the top, runs from column 414 to 418.
  EXPECT_EQ(screen.get_pixel(413, 237), 0);
  EXPECT_EQ(screen.get_pixel(414, 237), disk_colour);
  EXPECT_EQ(screen.get_pixel(418, 237), disk_colour);
  EXPECT_EQ(screen.get_pixel(419, 237), 0);
}

TEST(NeptuneRing, StepAndSizeAtStartUpZoom) {
  const RingView ring = begin_ring(view_at(default_zoom, neptune_ephemeris(0)));
  EXPECT_NEAR(ring.ring_step, 0.25, 1e-8);
  // The ring point at angle 0 lies on the ellipse of 85.2269 plot units.
  const PlaneXY p = ring_point_to_sky(ring, PlaneXY{ring_radius, 0});
  EXPECT_LE(std::hypot(p.x, p.y), ring_radius * (1 + 1e-12));
}

// Seen edge-on the ring collapses to a segment through the centre,
// 2 × ring_radius × zoom pixels long.
TEST(NeptuneRing, EdgeOnIsASegmentThroughTheCentre) {
  QuietDevice device;
  Screen screen(device);
  const Scene scene = view_at(1, edge_on());
  const RingView ring = begin_ring(scene);
  draw_ring_arc(screen, ring, 0, pi);
  draw_ring_arc(screen, ring, pi, two_pi);
  int far = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (screen.get_pixel(x, y) != ring_colour) continue;
      far = std::max(far, static_cast<int>(std::lround(std::hypot(x - 416.0, y - 240.0))));
    }
  }
  EXPECT_NEAR(far, ring_radius, 2);
  EXPECT_EQ(screen.get_pixel(416, 240), ring_colour);
}

// Far zoomed in (here, and at the bounds of the zoom keys) the repaint ends at
// once: the disk fills every row of the screen and only what can reach the
// screen is drawn.
TEST(NeptuneRepaint, AtExtremeZoomsEndsAndStaysSound) {
  struct Case {
    const char* name;
    double zoom;
    NeptuneGeometry neptune;
    bool disk_fills_screen;
  };
  const Case cases[] = {
      {"sixty Z presses", default_zoom * std::ldexp(1.0, 60), neptune_ephemeris(0), true},
      {"largest zoom", max_zoom, neptune_ephemeris(0), true},
      {"edge-on ring, far in", 1e9, edge_on(), true},
      {"edge-on ring, largest zoom", max_zoom, edge_on(), true},
      {"smallest zoom", min_zoom, neptune_ephemeris(0), false},
  };
  QuietDevice device;
  Screen screen(device);
  for (const Case& c : cases) {
    redraw_plot(screen, view_at(c.zoom, c.neptune));
    const int disk = pixels_of(screen, disk_colour);
    if (c.disk_fills_screen) {
      // Every pixel is the disk's, the ring's or the frame's.
      EXPECT_EQ(disk + pixels_of(screen, ring_colour) + pixels_of(screen, frame_colour),
                screen_width * screen_height)
          << c.name;
    } else {
      EXPECT_LE(disk, 1) << c.name;
      EXPECT_EQ(pixels_of(screen, ring_colour), 1) << c.name;
      EXPECT_EQ(screen.get_pixel(416, 240), ring_colour) << c.name;
    }
  }
}

// Far zoomed in on an edge-on ring, the ring is a line through the centre
// across the whole screen, at the position angle of the pole turned by a
// quarter turn: it is not lost, nor does it stall the repaint.
TEST(NeptuneRing, EdgeOnFarZoomedInCrossesTheScreen) {
  QuietDevice device;
  Screen screen(device);
  for (const double zoom : {1e4, 1e9}) {
    const Scene scene = view_at(zoom, edge_on());
    const RingView ring = begin_ring(scene);
    screen.clear();
    draw_ring_arc(screen, ring, 0, pi);
    int on_screen = pixels_of(screen, ring_colour);
    EXPECT_GE(on_screen, 600) << "zoom " << zoom;
    bool near_centre = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) near_centre |= screen.get_pixel(416 + dx, 240 + dy) == 15;
    }
    EXPECT_TRUE(near_centre) << "zoom " << zoom;
  }
}

}  // namespace
}  // namespace trident

namespace trident {
namespace {

// The short cut for runs of ring points gives `ring_pixel`'s own pixels: point
// by point, over runs of a full block of chords from many angles, at every
// scale of the stepping loops and in both orientations.
TEST(RingRunPixels, GivesTheFullChainsPixelsPointByPoint) {
  const NeptuneGeometry geometries[] = {neptune_ephemeris(0), neptune_ephemeris(-0.1),
                                        neptune_ephemeris(0.37)};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(0, 6.2831853);
  long points = 0;
  for (const NeptuneGeometry& neptune : geometries) {
    for (const std::int16_t south_up : {std::int16_t{0}, std::int16_t{1}}) {
      for (int k = 0; k <= 12; ++k) {
        const double zoom = static_cast<double>(0.1f) * std::ldexp(1.0, k);
        const RingView ring = begin_ring(view_at(zoom, neptune, south_up));
        const QuickRing quick = quick_ring(ring);
        for (int run = 0; run < 40; ++run) {
          double a = angle(random);
          RingRunPixels pixels(ring, quick, a);
          for (int i = 0; i <= 64; ++i, ++points) {
            if (i > 0) {
              a = a + ring.ring_step;
              pixels.advance_to(a);
            }
            const WidePixel quick_pixel = pixels.pixel();
            const WidePixel full = ring_pixel(ring, a);
            ASSERT_EQ(quick_pixel.x, full.x) << "zoom " << zoom << ", angle " << a;
            ASSERT_EQ(quick_pixel.y, full.y) << "zoom " << zoom << ", angle " << a;
          }
        }
      }
    }
  }
  EXPECT_GT(points, 200000);
}

}  // namespace
}  // namespace trident
