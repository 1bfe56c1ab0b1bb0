#pragma once
// The one repaint of the screen's view from a scene: the plot (with the grid
// when it is on), the header, the legend and the key menu, in that order.
// Every change of scale, the grid's turning off, the eyepiece view and the
// full redraw of the display cycle repaint through it, each asking for the
// parts it needs.

#include <optional>

#include "console/screen.hpp"
#include "render/moon_markers.hpp"
#include "scene/scene.hpp"

namespace trident {

// The field circle of the eyepiece view: radius in pixels (single precision)
// and colour (light blue).
inline constexpr float field_circle_radius = 150;
inline constexpr int field_circle_colour = 9;

// The field stars' colour: yellow, which no other mark of the plot takes.
inline constexpr int field_star_colour = 14;

// The pixel of a field star: its offset turned as the moons' are (east to
// the left with north up; south up turns both, a diagonal swaps east and
// west), at the view's zoom in arc-seconds seen from 1 AU. Empty when it
// falls on the frame or outside the plot.
struct PlotPixel {
  int x = 0;
  int y = 0;
};
std::optional<PlotPixel> field_star_pixel(const Scene& scene, const SceneStar& star);

// Each field star inside the plot, one pixel.
void draw_field_stars(Screen& screen, const Scene& scene);

// Which parts of the view a repaint draws again.
struct RepaintParts {
  // Blanks the panel column first (the eyepiece menu leaves it written over).
  bool clear_panel = false;
  // Clears the whole screen and draws the plot again, and the grid when it is on.
  bool plot = true;
  // Forgets the markers, so that nothing is erased from the fresh plot. The
  // grid's turning off keeps them: the next time step erases the markers as
  // they stood, with the colours saved under them.
  bool forget_markers = true;
  // The header row; the full redraw leaves it to the time step that follows.
  bool header = true;
};

// The chosen parts, then the legend and the key menu.
void repaint_view(Screen& screen, const Scene& scene, MarkerMemory& markers,
                  const RepaintParts& parts);

// The eyepiece's field circle about Neptune's centre.
void draw_field_circle(Screen& screen, const Scene& scene);

}  // namespace trident
