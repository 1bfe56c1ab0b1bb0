#include "render/moon_markers.hpp"

#include <gtest/gtest.h>

#include "console/quiet_device.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "render/disk_and_ring.hpp"
#include "render/plot_frame.hpp"
#include "render/scene_at.hpp"

namespace trident {
namespace {

using testing::QuietDevice;

constexpr int triton_colour = 15;
constexpr int nereid_colour = 2;

// One disk radius is zoom × 33.5 pixels: offsets that put a moon on a pixel.
double offset_x(double pixel_x, double zoom) {
  return (pixel_x - 416) / (zoom * disk_radius);
}
double offset_y(double pixel_y, double zoom) {
  return (240 - pixel_y) / (zoom * disk_radius);
}

class MarkerTest : public ::testing::Test {
 protected:
  MarkerTest() : screen(device), view(testing::view_at(default_zoom)) {}
  void place(int m, double depth, double sky_x, double sky_y) {
    instant.moons[m] = SkyOffset{depth, sky_x, sky_y};
  }
  void plot() { plot_moons(screen, compose_scene(view, NeptuneGeometry{}, instant), markers); }
  // The key poll's shift of the current markers into the previous slot.
  void next_cycle() { shift_markers(markers); }

  QuietDevice device;
  Screen screen;
  ViewSettings view;
  SceneInstant instant;
  MarkerMemory markers;
};

TEST_F(MarkerTest, ColourBehindAndInFrontOfTheDisk) {
  struct Case {
    const char* name;
    double depth, sky_x, sky_y;
    int x, y, colour;
  };
  const Case cases[] = {
      {"behind, at the centre", -5, 0, 0, 416, 240, disk_colour},
      {"in front, at the centre", 5, 0, 0, 416, 240, triton_colour},
      // Outside the ellipse but inside its bounding rectangle (0.9 < 1/1.0235).
      {"behind, beside the disk", -5, 0.9, 0.9, 419, 237, disk_colour},
      {"depth exactly 0", 0, 0, 0, 416, 240, triton_colour},
      {"behind, above the rectangle", -5, 0, 0.99, 416, 237, triton_colour},
  };
  for (const Case& c : cases) {
    screen.clear();
    reset_markers(markers);
    place(moon_triton, c.depth, c.sky_x, c.sky_y);
    place(moon_nereid, 100, 1000, 1000);
    plot();
    EXPECT_EQ(markers.marker_x[moon_triton][1], c.x) << c.name;
    EXPECT_EQ(markers.marker_y[moon_triton][1], c.y) << c.name;
    EXPECT_EQ(screen.get_pixel(c.x, c.y), c.colour) << c.name;
  }
}

// Both edges of the plot rectangle belong to it: a marker on a frame line
// replaces the frame pixel; one pixel further out the moon is parked at (0, 0).
TEST_F(MarkerTest, ClippedToThePlotRectangle) {
  struct Case {
    const char* name;
    double x, y;
    bool on_plot;
  };
  const Case cases[] = {
      {"left frame line", 191, 240, true},
      {"right frame line", 639, 240, true},
      {"top frame line", 416, 80, true},
      {"bottom frame line", 416, 400, true},
      {"left of the plot", 190, 240, false},
      {"right of the plot", 640, 240, false},
      {"above the plot", 416, 79, false},
      {"below the plot", 416, 401, false},
      {"far beyond 16-bit pixels", 1e7, -1e7, false},
  };
  for (const Case& c : cases) {
    screen.clear();
    draw_plot_frame(screen);
    reset_markers(markers);
    place(moon_triton, 1, offset_x(c.x, view.zoom), offset_y(c.y, view.zoom));
    place(moon_nereid, 1, offset_x(c.x, view.zoom), offset_y(c.y, view.zoom));
    plot();
    const int x = c.on_plot ? static_cast<int>(c.x) : 0;
    const int y = c.on_plot ? static_cast<int>(c.y) : 0;
    EXPECT_EQ(markers.marker_x[moon_triton][1], x) << c.name;
    EXPECT_EQ(markers.marker_y[moon_triton][1], y) << c.name;
    // Nereid is drawn last, on the same pixel.
    EXPECT_EQ(screen.get_pixel(x, y), nereid_colour) << c.name;
    if (c.on_plot) {
      EXPECT_EQ(markers.marker_under[moon_triton], frame_colour) << c.name;
    }
  }
}

// Nereid leaves the 16-bit pixel range after about five Z presses; far zoomed
// in, a moon off the plot is still parked and never wraps onto it.
TEST_F(MarkerTest, ParkedAtAnyZoom) {
  for (const double zoom : {2.5, 1e6, max_zoom}) {
    view.zoom = zoom;
    screen.clear();
    reset_markers(markers);
    place(moon_triton, 1, 14, -3);
    place(moon_nereid, 1, -262.4, 112.9);
    plot();
    EXPECT_EQ(markers.marker_x[moon_nereid][1], 0) << zoom;
    EXPECT_EQ(markers.marker_y[moon_nereid][1], 0) << zoom;
    EXPECT_EQ(screen.get_pixel(0, 0), nereid_colour) << zoom;
  }
}

// Each cycle erases the previous marker by restoring the colour saved under
// it, unless trails are on.
TEST_F(MarkerTest, EraseSaveDrawAndTrails) {
  screen.set_pixel(420, 240, 9);
  place(moon_nereid, 1, 1000, 1000);
  place(moon_triton, 1, offset_x(420, view.zoom), 0);
  plot();
  EXPECT_EQ(markers.marker_under[moon_triton], 9);
  next_cycle();
  place(moon_triton, 1, offset_x(421, view.zoom), 0);
  plot();
  EXPECT_EQ(screen.get_pixel(420, 240), 9);
  EXPECT_EQ(screen.get_pixel(421, 240), triton_colour);

  // Trails: the old marker stays.
  view.trails_on = 1;
  next_cycle();
  place(moon_triton, 1, offset_x(422, view.zoom), 0);
  plot();
  EXPECT_EQ(screen.get_pixel(421, 240), triton_colour);
  EXPECT_EQ(screen.get_pixel(422, 240), triton_colour);

  // A still moon with trails off stays on its pixel.
  view.trails_on = 0;
  for (int cycle = 0; cycle < 3; ++cycle) {
    next_cycle();
    plot();
    EXPECT_EQ(screen.get_pixel(422, 240), triton_colour);
  }
}

// Triton parked, then Nereid too, then both back on the plot: erasing in the
// order Triton, Nereid leaves (0, 0) in Triton's colour, which Nereid saved
// there when it was parked after Triton's marker had been drawn.
TEST_F(MarkerTest, BothParkedThenReturning) {
  place(moon_triton, 1, 1000, 0);
  place(moon_nereid, 1, offset_x(400, view.zoom), 0);
  plot();
  next_cycle();
  place(moon_nereid, 1, -1000, 0);
  plot();
  EXPECT_EQ(screen.get_pixel(0, 0), nereid_colour);
  EXPECT_EQ(screen.get_pixel(400, 240), 0);
  EXPECT_EQ(markers.marker_under[moon_nereid], triton_colour);
  next_cycle();
  place(moon_triton, 1, offset_x(430, view.zoom), 0);
  place(moon_nereid, 1, offset_x(400, view.zoom), 0);
  plot();
  EXPECT_EQ(screen.get_pixel(0, 0), triton_colour);
  EXPECT_EQ(screen.get_pixel(430, 240), triton_colour);
  EXPECT_EQ(screen.get_pixel(400, 240), nereid_colour);
}

TEST_F(MarkerTest, LegendMarkerIsTwoByTwo) {
  draw_legend_marker(screen, 83, 39, triton_colour);
  for (const auto& [x, y] : {std::pair{83, 39}, {84, 39}, {83, 38}, {84, 38}}) {
    EXPECT_EQ(screen.get_pixel(x, y), triton_colour) << x << "," << y;
  }
  EXPECT_EQ(screen.get_pixel(85, 39), 0);
  EXPECT_EQ(screen.get_pixel(83, 40), 0);
  EXPECT_EQ(screen.get_pixel(83, 37), 0);
}

}  // namespace
}  // namespace trident
