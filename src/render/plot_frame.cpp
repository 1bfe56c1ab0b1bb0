/*
 * Paints the plot's background in layers, later pixels replacing earlier ones, so the order of the
 * calls decides what stays visible. The repaint clears the whole screen, text included, so panel
 * text must be written after it. Grid lines are a separate call, made on top of the finished plot.
 */
#include "render/plot_frame.hpp"

#include "geometry/constants.hpp"
#include "render/disk_and_ring.hpp"

namespace trident {

void redraw_plot(Screen& screen, const Scene& scene) {
  screen.clear();
  const RingView ring = begin_ring(scene);
  // The disk covers what the first half of the ring put inside it; the second
  // half is drawn over the disk.
  draw_ring_arc(screen, ring, 0, pi);
  draw_neptune_disk(screen, scene);
  draw_ring_arc(screen, ring, pi, two_pi);
  // Drawn last, so that a ring or disk reaching the plot's edge at high zoom cannot cover the
  // frame or its ticks.
  draw_plot_frame(screen);
}

void draw_plot_frame(Screen& screen) {
  screen.draw_line(plot_left, plot_top, plot_right, plot_top, frame_colour);
  screen.draw_line(plot_right, plot_top, plot_right, plot_bottom, frame_colour);
  screen.draw_line(plot_right, plot_bottom, plot_left, plot_bottom, frame_colour);
  screen.draw_line(plot_left, plot_bottom, plot_left, plot_top, frame_colour);
  // Each grid column gets two ticks, one row inside the frame: column 216 marks (216, 81) and
  // (216, 399).
  for (const std::int16_t x : grid_table.grid_x) {
    screen.set_pixel(x, plot_top + 1, frame_colour);
    screen.set_pixel(x, plot_bottom - 1, frame_colour);
  }
  for (const std::int16_t y : grid_table.grid_y) {
    screen.set_pixel(plot_left + 1, y, frame_colour);
    screen.set_pixel(plot_right - 1, y, frame_colour);
  }
}

void draw_grid_lines(Screen& screen) {
  for (const std::int16_t x : grid_table.grid_x) {
    screen.draw_line(x, plot_top, x, plot_bottom, frame_colour);
  }
  for (const std::int16_t y : grid_table.grid_y) {
    screen.draw_line(plot_left, y, plot_right, y, frame_colour);
  }
}

}  // namespace trident
