// The header written cell by cell from what the display cycle last wrote
// gives the picture of the header written whole, whatever came before it.

#include "render/panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/quiet_device.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "render/plot_frame.hpp"
#include "render/scene_at.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

using testing::QuietDevice;

// The scene of an instant at a zoom: the date, the time and the grid size
// of the header change with them.
Scene scene_of(double jd, double zoom, bool time_stopped = false) {
  const NeptuneGeometry neptune = neptune_ephemeris((jd - 2451545) / 36525);
  SceneInstant instant;
  instant.jd_now = jd;
  instant.date = date_from_julian_day(jd);
  instant.time_stopped = time_stopped;
  return compose_scene(testing::view_at(zoom), neptune, instant);
}

// What happens to the screen before a time step writes the header.
enum class Before { nothing, repaint, header_whole, text_over_row };

struct Step {
  const char* name;
  Before before;
  double jd;
  double zoom;
  bool time_stopped;
};

TEST(Header, WrittenByChangedCellsGivesTheWholeHeadersPicture) {
  // Months and days of one and two digits (the header grows and shrinks),
  // minutes and hours that change a cell or several, a repaint far zoomed in
  // whose ring and disk cover the header row, the header written whole in
  // between, and other text written over the row.
  const Step steps[] = {
      {"first", Before::nothing, 2460584.25, 0.1, false},
      {"one minute on", Before::nothing, 2460584.25 + 1.0 / 1440, 0.1, false},
      {"an hour on", Before::nothing, 2460584.3, 0.1, false},
      {"to a one-digit month", Before::nothing, 2460600.5, 0.1, false},
      {"to a two-digit month and day", Before::nothing, 2460645.7, 0.1, false},
      {"after a repaint zoomed in", Before::repaint, 2460645.75, 409.6, false},
      {"the next step", Before::nothing, 2460645.8, 409.6, false},
      {"shorter, after a repaint", Before::repaint, 2460590.5, 6553.6, false},
      {"after the header whole", Before::header_whole, 2460590.6, 6553.6, false},
      {"the next step again", Before::nothing, 2460590.7, 6553.6, false},
      {"after text over the row", Before::text_over_row, 2460590.8, 6553.6, false},
      {"time stopped", Before::nothing, 2460590.8, 6553.6, true},
      {"a short date after a repaint", Before::repaint, 2460554.6, 409.6, false},
      {"a longer date, over the disk", Before::nothing, 2460598.6, 409.6, false},
      {"back at the default zoom", Before::repaint, 2460591.9, 0.1, false},
  };
  QuietDevice device;
  Screen whole(device);
  Screen by_cells(device);
  HeaderMemory memory;
  for (const Step& step : steps) {
    const Scene scene = scene_of(step.jd, step.zoom, step.time_stopped);
    for (Screen* screen : {&whole, &by_cells}) {
      switch (step.before) {
        case Before::nothing:
          break;
        case Before::repaint:
          redraw_plot(*screen, scene);
          break;
        case Before::header_whole:
          draw_header(*screen, scene);
          break;
        case Before::text_over_row:
          screen->locate(2, 5);
          screen->print_text("OVER", false);
          break;
      }
    }
    draw_header(whole, scene);
    draw_header(by_cells, scene, memory);
    EXPECT_EQ(by_cells.pixels(), whole.pixels()) << step.name;
    EXPECT_EQ(by_cells.text_row(2), whole.text_row(2)) << step.name;
    EXPECT_EQ(by_cells.cursor_row(), whole.cursor_row()) << step.name;
    EXPECT_EQ(by_cells.cursor_column(), whole.cursor_column()) << step.name;
  }
}

}  // namespace
}  // namespace trident
