/*
 * Rebuilds the view from a scene, layer by layer, and places the field stars and the eyepiece
 * circle on it. A plot repaint wipes the whole screen, so the text follows it. The moons are not
 * drawn here; plot_moons adds them later from the same MarkerMemory.
 */
#include "render/repaint.hpp"

#include "render/panel.hpp"
#include "render/plot_frame.hpp"
#include "render/wide_pixels.hpp"

namespace trident {

void repaint_view(Screen& screen, const Scene& scene, MarkerMemory& markers,
                  const RepaintParts& parts) {
  if (parts.clear_panel) clear_panel(screen);
  if (parts.plot) {
    redraw_plot(screen, scene);
    if (scene.view.grid_on == 1) draw_grid_lines(screen);
    draw_field_stars(screen, scene);
  }
  // After this, plot_moon's erase writes colour 0 at (0, 0), outside the plot, instead of an old
  // colour onto the new picture.
  if (parts.forget_markers) reset_markers(markers);
  if (parts.header) draw_header(screen, scene);
  draw_legend(screen, scene);
  draw_key_menu(screen);
  draw_mirror_mark(screen, scene);
}

std::optional<PlotPixel> field_star_pixel(const Scene& scene, const SceneStar& star) {
  const ViewSettings& view = scene.view;
  double right = -star.east_arcsec;
  double up = star.north_arcsec;
  // South up is a half turn and mirroring flips only the horizontal, so both together leave just
  // the vertical reversed: 10 east gives right = -10, then 10, then -10 again.
  if (view.south_up == 1) {
    right = -right;
    up = -up;
  }
  if (view.mirrored) right = -right;
  // Arc-seconds seen from the Earth are plot units over the distance in AU.
  const double units = scene.neptune.geo_distance * view.zoom;
  const double x = nearest_pixel(view.centre_x + right * units);
  const double y = nearest_pixel(view.centre_y - up * units * view.aspect);
  // Tested in double before the casts, since a far star at high zoom may not fit an int. The
  // negated form also rejects NaN.
  if (!(x > plot_left && x < plot_right && y > plot_top && y < plot_bottom)) return std::nullopt;
  return PlotPixel{static_cast<int>(x), static_cast<int>(y)};
}

void draw_field_stars(Screen& screen, const Scene& scene) {
  for (const SceneStar& star : scene.stars) {
    if (const std::optional<PlotPixel> pixel = field_star_pixel(scene, star)) {
      screen.set_pixel(pixel->x, pixel->y, field_star_colour);
    }
  }
}

void draw_field_circle(Screen& screen, const Scene& scene) {
  screen.draw_circle(static_cast<float>(scene.view.centre_x),
                     static_cast<float>(scene.view.centre_y), field_circle_radius,
                     field_circle_colour);
}

}  // namespace trident
