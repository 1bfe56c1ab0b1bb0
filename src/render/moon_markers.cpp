#include "render/moon_markers.hpp"

#include <cmath>
#include <cstdint>

#include "render/disk_and_ring.hpp"
#include "render/plot_frame.hpp"
#include "render/wide_pixels.hpp"

namespace trident {

namespace {

// The marker pixel of a moon's offset, or (0, 0) when it lies off the plot
// rectangle. The position is rounded and tested in double: far moons at high
// zoom lie beyond any 16-bit pixel number and must still be parked.
void place_marker(const Scene& scene, int m, std::int16_t& x, std::int16_t& y) {
  const ViewSettings& view = scene.view;
  const SkyOffset& offset = scene.moons[m].offset;
  const double px = nearest_pixel(offset.sky_x * view.zoom * scene.disk_radius + view.centre_x);
  const double py =
      nearest_pixel(view.centre_y - offset.sky_y * view.zoom * view.aspect * scene.disk_radius);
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

void plot_moons(Screen& screen, const Scene& scene, MarkerMemory& markers) {
  for (int m = 0; m < moon_count; ++m) {
    place_marker(scene, m, markers.marker_x[m][1], markers.marker_y[m][1]);
  }
  for (int m = 0; m < moon_count; ++m) {
    plot_moon(screen, scene, markers, m);
  }
}

void plot_moon(Screen& screen, const Scene& scene, MarkerMemory& markers, int m) {
  const SceneMoon& moon = scene.moons[m];
  const int colour = moon.behind_disk ? disk_colour : moon.colour;
  if (scene.view.trails_on == 0) {
    screen.set_pixel(markers.marker_x[m][0], markers.marker_y[m][0], markers.marker_under[m]);
  }
  // Both bounds inclusive: a marker on the frame line replaces that frame pixel.
  std::int16_t& x = markers.marker_x[m][1];
  std::int16_t& y = markers.marker_y[m][1];
  if (x < plot_left || x > plot_right) {
    x = 0;
    y = 0;
  }
  if (y < plot_top || y > plot_bottom) {
    x = 0;
    y = 0;
  }
  markers.marker_under[m] = static_cast<std::int16_t>(screen.get_pixel(x, y));
  screen.set_pixel(x, y, colour);
}

void shift_markers(MarkerMemory& markers) {
  for (int m = 0; m < moon_count; ++m) {
    markers.marker_x[m][0] = markers.marker_x[m][1];
    markers.marker_y[m][0] = markers.marker_y[m][1];
  }
}

void reset_markers(MarkerMemory& markers) {
  for (int m = 0; m < moon_count; ++m) {
    markers.marker_x[m][0] = 0;
    markers.marker_y[m][0] = 0;
    markers.marker_under[m] = 0;
  }
}

void draw_legend_marker(Screen& screen, int x, int y, int colour) {
  screen.set_pixel(x, y, colour);
  screen.set_pixel(x + 1, y, colour);
  screen.set_pixel(x, y - 1, colour);
  screen.set_pixel(x + 1, y - 1, colour);
}

}  // namespace trident
