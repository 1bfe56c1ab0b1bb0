#include "plot/moon_markers.hpp"

#include <cmath>
#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "plot/disk_and_ring.hpp"
#include "plot/plot_frame.hpp"
#include "plot/wide_pixels.hpp"

namespace trident {

namespace {

// The marker pixel of a moon's offset, or (0, 0) when it lies off the plot
// rectangle. The position is rounded and tested in double: far moons at high
// zoom lie beyond any 16-bit pixel number and must still be parked.
void place_marker(const ProgramState& state, int m, std::int16_t& x, std::int16_t& y) {
  const double px = nearest_pixel(state.moon_sky_x[m] * state.zoom * disk_radius + state.centre_x);
  const double py =
      nearest_pixel(state.centre_y - state.moon_sky_y[m] * state.zoom * state.aspect * disk_radius);
  const bool on_plot = px >= plot_left && px <= plot_right && py >= plot_top && py <= plot_bottom;
  if (on_plot) {
    x = static_cast<std::int16_t>(px);
    y = static_cast<std::int16_t>(py);
  } else {
    x = 0;
    y = 0;
  }
}

}  // namespace

void plot_moons(Screen& screen, ProgramState& state) {
  for (int m = 0; m < moon_count; ++m) {
    place_marker(state, m, state.marker_x[m][1], state.marker_y[m][1]);
  }
  for (int m = 0; m < moon_count; ++m) {
    plot_moon(screen, state, m);
  }
}

void plot_moon(Screen& screen, ProgramState& state, int m) {
  int colour = moon_table.moon_colour[m];
  // Behind the disk: the test is the rectangle that bounds the disk, not the
  // ellipse. A moon in front, or exactly level with the centre, keeps its colour.
  if (state.moon_depth[m] < 0 && std::fabs(state.moon_sky_x[m]) <= 1 &&
      std::fabs(state.moon_sky_y[m]) <= 1 / polar_ratio) {
    colour = disk_colour;
  }
  if (state.trails_on == 0) {
    screen.set_pixel(state.marker_x[m][0], state.marker_y[m][0], state.marker_under[m]);
  }
  // Both bounds inclusive: a marker on the frame line replaces that frame pixel.
  std::int16_t& x = state.marker_x[m][1];
  std::int16_t& y = state.marker_y[m][1];
  if (x < plot_left || x > plot_right) {
    x = 0;
    y = 0;
  }
  if (y < plot_top || y > plot_bottom) {
    x = 0;
    y = 0;
  }
  state.marker_under[m] = static_cast<std::int16_t>(screen.get_pixel(x, y));
  screen.set_pixel(x, y, colour);
}

void reset_markers(ProgramState& state) {
  for (int m = 0; m < moon_count; ++m) {
    state.marker_x[m][0] = 0;
    state.marker_y[m][0] = 0;
    state.marker_under[m] = 0;
  }
}

void draw_legend_marker(Screen& screen, int x, int y, int moon_index) {
  const int colour = moon_table.moon_colour[moon_index];
  screen.set_pixel(x, y, colour);
  screen.set_pixel(x + 1, y, colour);
  screen.set_pixel(x, y - 1, colour);
  screen.set_pixel(x + 1, y - 1, colour);
}

}  // namespace trident
