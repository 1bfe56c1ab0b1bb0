// The view with field stars (--stars): each a yellow pixel where the view's
// scale and orientation put its offset, gathered again at each change of
// scale, and nothing else on the screen changed by them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/view_fixture.hpp"
#include "render/plot_frame.hpp"

namespace trident {
namespace {

using testing::date_entry;
using testing::presses;
using testing::run_view_script;
using testing::ViewRun;

constexpr int yellow = 14;

// HIP 1127 (V 8.57) on 2026-09-03 at 22:26 UT, as `trident stars` gives it:
// 21.8″ east and 48.2″ south of Neptune, the only star to V 10.5 within 10′;
// and a star of the test's own 1500″ east, beyond the plot at its first
// scale, in it once zoomed out.
constexpr double star_east_arcsec = 21.8;
constexpr double star_north_arcsec = -48.2;
constexpr double far_east_arcsec = 1500;

// The stars as the catalogue would give them, those within the radius the
// view asks for.
ViewOptions with_stars(bool mirrored = false) {
  ViewOptions options;
  options.mirrored = mirrored;
  options.field_stars = [](double, double radius_arcsec) {
    std::vector<SceneStar> stars;
    for (const SceneStar star :
         {SceneStar{star_east_arcsec, star_north_arcsec}, SceneStar{far_east_arcsec, 0}}) {
      if (std::hypot(star.east_arcsec, star.north_arcsec) <= radius_arcsec) stars.push_back(star);
    }
    return stars;
  };
  return options;
}

TEST(FieldStars, TheStarStandsWhereTheViewsScaleAndOrientationPutIt) {
  struct Case {
    const char* name;
    char orientation;
    bool mirrored;
    int zoom_outs;  // presses of M after the date entry
    double right;   // page x per unit east
    double up;      // page up per unit north
  };
  const Case cases[] = {
      {"north up, east left", 'N', false, 0, -1, 1},
      {"south up, east right", 'Y', false, 0, 1, -1},
      {"through a diagonal", 'N', true, 0, 1, 1},
      {"zoomed out five times", 'N', false, 5, -1, 1},
  };
  for (const Case& c : cases) {
    const std::string script = date_entry("9,3,2026", "22.26", "0", c.orientation) +
                               presses('M', c.zoom_outs) + "idle 1\n";
    const ViewRun run = run_view_script(script, false, with_stars(c.mirrored));
    // One plot unit is an arc-second seen from 1 AU.
    const double pixels_per_arcsec = run.number("zoom") * run.number("geo_distance");
    ASSERT_GT(pixels_per_arcsec, 0) << c.name;
    const double x = 416 + c.right * star_east_arcsec * pixels_per_arcsec;
    const double y = 240 - c.up * star_north_arcsec * pixels_per_arcsec;
    int found = 0;
    for (int py = plot_top + 1; py < plot_bottom; ++py) {
      for (int px = plot_left + 1; px < plot_right; ++px) {
        if (run.pixel(px, py) != yellow) continue;
        if (std::hypot(px - x, py - y) <= 1) ++found;
      }
    }
    EXPECT_EQ(found, 1) << c.name << ": looked at " << x << ", " << y;
    // The far star only once the plot reaches it: the view asks again for
    // the stars at each change of scale.
    const int far_x =
        static_cast<int>(std::lround(416 + c.right * far_east_arcsec * pixels_per_arcsec));
    const bool far_in_plot = far_x > plot_left && far_x < plot_right;
    EXPECT_EQ(far_in_plot, c.zoom_outs > 0) << c.name;
    if (far_in_plot) {
      EXPECT_EQ(run.pixel(far_x, 240), yellow) << c.name;
    }
    EXPECT_EQ(run.count(yellow, plot_left + 1, plot_top + 1, plot_right - 1, plot_bottom - 1),
              far_in_plot ? 2 : 1)
        << c.name;
  }
}

TEST(FieldStars, ChangeNoPixelButTheirOwnAndNoStateButTheirList) {
  const std::string script = date_entry("9,3,2026", "22.26", "1", 'N') + "idle 5\nkey G\n";
  const ViewRun plain = run_view_script(script);
  const ViewRun starred = run_view_script(script, false, with_stars());
  int differ = 0;
  for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
    if (plain.pixels[i] == starred.pixels[i]) continue;
    ++differ;
    EXPECT_EQ(starred.pixels[i], yellow)
        << "pixel " << i % screen_width << ", " << i / screen_width;
  }
  EXPECT_EQ(differ, 1);
  EXPECT_EQ(plain.rows, starred.rows);
  EXPECT_EQ(plain.state, starred.state);
}

}  // namespace
}  // namespace trident
