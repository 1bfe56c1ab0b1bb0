#pragma once
// The plot rectangle right of the text panel, its frame with tick marks, the
// optional grid, and the repaint of the whole plot in its fixed order.

#include <array>
#include <cstdint>

#include "console/screen.hpp"
#include "scene/scene.hpp"

namespace trident {

// The plot rectangle, pixel columns and rows, edges included.
inline constexpr std::int16_t plot_left = 191;
inline constexpr std::int16_t plot_right = 639;
inline constexpr std::int16_t plot_top = 80;
inline constexpr std::int16_t plot_bottom = 400;

// Colour of the frame, its ticks and the grid lines (dark grey).
inline constexpr int frame_colour = 8;

// Pixel positions of the grid lines, 50 pixels apart; column 416 and row 240
// pass through Neptune's centre.
struct GridTable {
  std::array<std::int16_t, 9> grid_x{216, 266, 316, 366, 416, 466, 516, 566, 616};
  std::array<std::int16_t, 7> grid_y{90, 140, 190, 240, 290, 340, 390};
};
inline constexpr GridTable grid_table{};

// Clears the whole screen, then draws the first half of the ring, Neptune's
// disk over it, the second half of the ring over the disk, and the frame.
// Neither the moons, the panel nor the grid.
void redraw_plot(Screen& screen, const Scene& scene);

// The four frame lines and the 32 tick pixels just inside them, where the
// grid lines would meet the frame.
void draw_plot_frame(Screen& screen);

// The grid lines over whatever is there: nothing is cleared, so the lines
// cross the ring, the disk, the markers and the eyepiece's field circle.
void draw_grid_lines(Screen& screen);

}  // namespace trident
