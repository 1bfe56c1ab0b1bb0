#include "render/repaint.hpp"

#include "render/panel.hpp"
#include "render/plot_frame.hpp"

namespace trident {

void repaint_view(Screen& screen, const Scene& scene, MarkerMemory& markers,
                  const RepaintParts& parts) {
  if (parts.clear_panel) clear_panel(screen);
  if (parts.plot) {
    redraw_plot(screen, scene);
    if (scene.view.grid_on == 1) draw_grid_lines(screen);
  }
  if (parts.forget_markers) reset_markers(markers);
  if (parts.header) draw_header(screen, scene);
  draw_legend(screen, scene);
  draw_key_menu(screen);
  draw_mirror_mark(screen, scene);
}

void draw_field_circle(Screen& screen, const Scene& scene) {
  screen.draw_circle(static_cast<float>(scene.view.centre_x),
                     static_cast<float>(scene.view.centre_y), field_circle_radius,
                     field_circle_colour);
}

}  // namespace trident
