#include "plot/plot_frame.hpp"

#include "core/panel.hpp"
#include "geometry/constants.hpp"
#include "plot/disk_and_ring.hpp"

namespace trident {

void redraw_plot(Screen& screen, const ProgramState& state) {
  screen.clear();
  const RingView ring = begin_ring(state);
  // The disk covers what the first half of the ring put inside it; the second
  // half is drawn over the disk.
  draw_ring_arc(screen, ring, 0, pi);
  draw_neptune_disk(screen, state);
  draw_ring_arc(screen, ring, pi, two_pi);
  draw_plot_frame(screen);
}

void draw_plot_frame(Screen& screen) {
  screen.draw_line(plot_left, plot_top, plot_right, plot_top, frame_colour);
  screen.draw_line(plot_right, plot_top, plot_right, plot_bottom, frame_colour);
  screen.draw_line(plot_right, plot_bottom, plot_left, plot_bottom, frame_colour);
  screen.draw_line(plot_left, plot_bottom, plot_left, plot_top, frame_colour);
  for (const std::int16_t x : grid_table.grid_x) {
    screen.set_pixel(x, plot_top + 1, frame_colour);
    screen.set_pixel(x, plot_bottom - 1, frame_colour);
  }
  for (const std::int16_t y : grid_table.grid_y) {
    screen.set_pixel(plot_left + 1, y, frame_colour);
    screen.set_pixel(plot_right - 1, y, frame_colour);
  }
}

void toggle_grid(Screen& screen, ProgramState& state) {
  if (state.grid_on == 1) {
    state.grid_on = 0;
    redraw_plot(screen, state);
    draw_header(screen, state);
    draw_legend(screen, state);
    draw_key_menu(screen);
    return;
  }
  state.grid_on = 1;
  // Nothing is cleared: the lines cross the ring, the disk, the markers and
  // the eyepiece's field circle.
  for (const std::int16_t x : grid_table.grid_x) {
    screen.draw_line(x, plot_top, x, plot_bottom, frame_colour);
  }
  for (const std::int16_t y : grid_table.grid_y) {
    screen.draw_line(plot_left, y, plot_right, y, frame_colour);
  }
}

}  // namespace trident
