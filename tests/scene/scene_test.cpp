// The scene of an instant: what the panel will say, which moons are drawn as
// behind the disk, and the moons one light-time earlier, with no screen.

#include "scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ephemeris/neptune_geometry.hpp"

namespace trident {
namespace {

ViewSettings plot_view(std::int16_t south_up = 0) {
  ViewSettings view;
  view.zoom = default_zoom;
  view.centre_x = plot_centre_x;
  view.centre_y = plot_centre_y;
  view.aspect = square_pixels;
  view.south_up = south_up;
  return view;
}

// At J2000 the scene holds the header's and the legend's texts as the
// running view writes them, piece by piece.
TEST(Scene, PanelTextsAtJ2000) {
  const NeptuneGeometry neptune = neptune_ephemeris(0);
  const Scene scene = compose_scene(plot_view(), neptune, scene_instant(0, neptune, 0, false));
  const HeaderTexts panel = header_texts(scene);
  EXPECT_EQ(panel.date_month + "/" + panel.date_day + "/" + panel.date_year +
                "  UT: " + panel.ut_clock + "  " + std::string(panel.orientation) +
                "   GRID SIZE: " + panel.grid_size,
            " 1 / 1 / 2000   UT: 12.00  NORTH IS UP   GRID SIZE:  16.1");
  EXPECT_FALSE(scene.time_stopped);
  EXPECT_EQ(legend_magnitude_text(scene.moons[moon_triton]), "13.62");
  EXPECT_EQ(legend_magnitude_text(scene.moons[moon_nereid]), "18.86");
  EXPECT_EQ(scene.moons[moon_triton].name, "Triton   ");
  EXPECT_DOUBLE_EQ(scene.grid_size_arcsec, grid_spacing_px / (default_zoom * neptune.geo_distance));
  EXPECT_EQ(header_texts(compose_scene(plot_view(1), neptune, SceneInstant{})).orientation,
            "SOUTH IS UP");
}

// A moon takes the disk's colour behind Neptune and inside the rectangle that
// bounds the disk, edges included; in front, or level with the centre, it
// keeps its own.
TEST(Scene, BehindTheDiskIsTheBoundingRectangle) {
  struct Case {
    const char* name;
    SkyOffset offset;
    bool behind;
  };
  const double top = 1 / polar_ratio;
  const Case cases[] = {
      {"behind, at the centre", {-5, 0, 0}, true},
      {"in front, at the centre", {5, 0, 0}, false},
      {"level with the centre", {0, 0, 0}, false},
      {"behind, in a corner outside the ellipse", {-5, 0.9, 0.9}, true},
      {"behind, on the rectangle's corner", {-5, -1, -top}, true},
      {"behind, just right of it", {-5, 1.0000001, 0}, false},
      {"behind, just above it", {-5, 0, top * 1.0000001}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(behind_disk(c.offset), c.behind) << c.name;
    SceneInstant instant;
    instant.moons[moon_nereid] = c.offset;
    const Scene scene = compose_scene(plot_view(), neptune_ephemeris(0), instant);
    EXPECT_EQ(scene.moons[moon_nereid].behind_disk, c.behind) << c.name;
    EXPECT_EQ(scene.moons[moon_nereid].colour, 2) << c.name;
  }
}

// With light time the moons are taken Neptune's light-time earlier, while
// the instant shown (its Julian Day and date) stays the same.
TEST(Scene, LightTimeTakesTheMoonsEarlier) {
  const NeptuneGeometry neptune = neptune_ephemeris(0.25);
  const MoonTimes plain = scene_moon_times(0.25, neptune, false);
  const MoonTimes delayed = scene_moon_times(0.25, neptune, true);
  EXPECT_EQ(plain.light_time_days, 0);
  EXPECT_DOUBLE_EQ(delayed.light_time_days, neptune.geo_distance * light_time_days_per_au);
  EXPECT_EQ(plain.jd_now, delayed.jd_now);
  // Day counts near 17 000 days keep about 4e-12 day.
  EXPECT_NEAR(plain.triton_days - delayed.triton_days, delayed.light_time_days, 1e-9);

  const SceneInstant shown = scene_instant(0.25, neptune, 0, false);
  const SceneInstant earlier = scene_instant(0.25, neptune, 0, true);
  EXPECT_EQ(shown.jd_now, earlier.jd_now);
  EXPECT_EQ(shown.date.ut_text, earlier.date.ut_text);
  EXPECT_NE(shown.moons[moon_triton].sky_x, earlier.moons[moon_triton].sky_x);
}

}  // namespace
}  // namespace trident
