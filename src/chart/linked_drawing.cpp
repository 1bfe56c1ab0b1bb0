/*
 * Gathers the linked-in drawing functions into one constant table, built at the first call and
 * shared afterwards.
 */
#include "chart/drawing.hpp"
#include "chart/night_plot_render.hpp"

namespace trident {

const Drawing& linked_drawing() {
  static const Drawing drawing{render_chart, render_finder, render_night_plot,
                               cairo_library_version, release_font_caches};
  return drawing;
}

}  // namespace trident
