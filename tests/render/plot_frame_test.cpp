/*
 * Draws the plot frame on a blank screen and reads the pixels back, counting border, tick and
 * interior pixels separately so that a missing or stray pixel shifts a total.
 */
#include "render/plot_frame.hpp"

#include <gtest/gtest.h>

#include "console/quiet_device.hpp"

namespace trident {
namespace {

using testing::QuietDevice;

TEST(PlotFrame, FourLinesAnd32Ticks) {
  QuietDevice device;
  Screen screen(device);
  draw_plot_frame(screen);
  int frame = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const bool on_edge = (x >= 191 && (y == 80 || y == 400)) || (x == 191 || x == 639);
      const bool inside = x >= 191 && y >= 80 && y <= 400;
      if (on_edge && inside) {
        EXPECT_EQ(screen.get_pixel(x, y), frame_colour) << x << "," << y;
        ++frame;
      }
    }
  }
  // Columns 191 to 639 make 449 pixels a side; rows 81 to 399 make 319, the corners being counted
  // with the horizontal sides.
  EXPECT_EQ(frame, 2 * 449 + 2 * 319);
  int ticks = 0;
  for (const int x : grid_table.grid_x) {
    ticks += screen.get_pixel(x, 81) == frame_colour;
    ticks += screen.get_pixel(x, 399) == frame_colour;
  }
  for (const int y : grid_table.grid_y) {
    ticks += screen.get_pixel(192, y) == frame_colour;
    ticks += screen.get_pixel(638, y) == frame_colour;
  }
  EXPECT_EQ(ticks, 32);
  // Nothing else inside the frame.
  int inside = 0;
  // With the 32 ticks found above, a total of 32 lit pixels leaves none elsewhere.
  for (int y = 81; y <= 399; ++y) {
    for (int x = 192; x <= 638; ++x) inside += screen.get_pixel(x, y) != 0;
  }
  EXPECT_EQ(inside, 32);
}

}  // namespace
}  // namespace trident
