// The view's options: through a star diagonal (--diagonal) east and west
// swapped with a mark that says so, the telescope given with --scope, and
// the view at the clock (--now).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controller/view_fixture.hpp"

namespace trident {
namespace {

using testing::date_entry;
using testing::run_view_script;
using testing::ViewRun;

ViewOptions mirrored() {
  ViewOptions options;
  options.mirrored = true;
  return options;
}

TEST(MirroredView, SwapsEastAndWestInBothOrientations) {
  for (const char orientation : {'N', 'Y'}) {
    const std::string script = date_entry("9,1,1989", "3", "1", orientation) + "idle 3\n";
    const ViewRun plain = run_view_script(script);
    const ViewRun mirror = run_view_script(script, false, mirrored());
    const std::vector<double> x = plain.numbers("moon_sky_x");
    const std::vector<double> x_mirrored = mirror.numbers("moon_sky_x");
    ASSERT_EQ(x.size(), 2u);
    ASSERT_EQ(x_mirrored.size(), 2u);
    for (int m = 0; m < 2; ++m) EXPECT_EQ(x_mirrored[m], -x[m]) << orientation;
    EXPECT_EQ(mirror.numbers("moon_sky_y"), plain.numbers("moon_sky_y"));
    // The picture about Neptune's column is the plain one mirrored, within a
    // pixel column where rounding falls the other way.
    int plain_plot = 0;
    int unmatched = 0;
    for (int y = 60; y < 420; ++y) {
      for (int x_px = 236; x_px <= 596; ++x_px) {
        const int colour = plain.pixel(x_px, y);
        if (colour == 0) continue;
        ++plain_plot;
        const int across = 832 - x_px;
        if (mirror.pixel(across, y) != colour && mirror.pixel(across - 1, y) != colour &&
            mirror.pixel(across + 1, y) != colour) {
          ++unmatched;
        }
      }
    }
    EXPECT_GT(plain_plot, 100);
    EXPECT_LT(unmatched, plain_plot / 50) << orientation;
    // The header's texts stay where they are; the mark is under the menu.
    EXPECT_EQ(mirror.row(2), plain.row(2));
    EXPECT_EQ(mirror.row(22), "MIRRORED: DIAGONAL");
    EXPECT_EQ(plain.row(22), "");
    EXPECT_EQ(mirror.title,
              orientation == 'N'
                  ? "Trident: mirrored (star diagonal), north up, east right; moons at the instant"
                  : "Trident: mirrored (star diagonal), south up, east left; moons at the instant");
    EXPECT_EQ(plain.title, orientation == 'N'
                               ? "Trident: north up, east left (naked eye); moons at the instant"
                               : "Trident: inverted (straight through), south up, east right; "
                                 "moons at the instant");
  }
}

TEST(ViewTitle, SaysWhenTheMoonsAreShownOneLightTimeEarlier) {
  const std::string script = date_entry("9,1,1989", "3", "1") + "idle 1\n";
  ViewOptions light_time;
  light_time.light_time = true;
  EXPECT_EQ(run_view_script(script, false, light_time).title,
            "Trident: north up, east left (naked eye); moons one light-time earlier, as a "
            "telescope shows them");
}

TEST(MirroredView, TheMarkSurvivesTheEyepieceView) {
  const std::string script = date_entry("1,1,2000", "12", "1") + "key E\nkey A\nidle 2\n";
  const ViewRun run = run_view_script(script, false, mirrored());
  EXPECT_EQ(run.row(18), "Ortho 4mm");
  EXPECT_EQ(run.row(19), "Power:  508");
  EXPECT_EQ(run.row(22), "MIRRORED: DIAGONAL");
  const ViewRun skipped =
      run_view_script(date_entry("1,1,2000", "12", "1") + "key E\nkey ESC\n", false, mirrored());
  EXPECT_EQ(skipped.row(22), "MIRRORED: DIAGONAL");
}

TEST(ScopeOption, TheEyepieceViewStartsFromTheTelescopesFocalLength) {
  ViewOptions options;
  options.scope_focal_mm = 1000;
  const ViewRun run =
      run_view_script(date_entry("1,1,2000", "12", "1") + "key E\nkey A\n", false, options);
  EXPECT_EQ(run.row(19), "Power:  250");
  // Typed in the dialog, the focal length still wins.
  const ViewRun typed = run_view_script(
      date_entry("1,1,2000", "12", "1") + "key E\nkey T\ntype 40\nkey A\n", false, options);
  EXPECT_EQ(typed.row(19), "Power:  254");
}

}  // namespace
}  // namespace trident

namespace trident {
namespace {

// A clock that moves on a minute each time it is read, from 2026-12-23
// 21:00:30 UT (JD 2461398.375 and half a minute).
struct SteppingClock {
  int reads = 0;
  double operator()() {
    const double jd = 2461398.375 + (30 + 60.0 * reads++) / 86400;
    return (jd - 2451545.0) / 36525;
  }
};

TEST(NowView, OpensAtTheClockWithoutTheDialogAndFollowsIt) {
  auto clock = std::make_shared<SteppingClock>();
  ViewOptions options;
  options.clock = [clock] { return (*clock)(); };
  const ViewRun run = run_view_script("idle 3\n", true, options);
  // No date dialog: the header from the first cycle, north up.
  char shown[64];
  std::snprintf(shown, sizeof shown, " 12 / 23 / 2026   UT: 21.%02d  NORTH IS UP",
                clock->reads - 1);
  EXPECT_EQ(run.row(2).substr(0, std::string(shown).size()), shown);
  // Each time step reads the clock once more and shows that instant.
  ASSERT_GE(run.polls.size(), 3u);
  double last_t = -1;
  for (const std::string& poll : run.polls) {
    const double t = testing::json_number(poll, "t_now");
    EXPECT_GT(t, last_t);
    last_t = t;
  }
  EXPECT_NEAR(run.number("jd_now"), 2461398.375 + (30 + 60.0 * (clock->reads - 1)) / 86400, 1e-6);
  EXPECT_EQ(run.number("t_step"), 0);

  // ESC leads to the date dialog, as from any view.
  options.inverted = true;
  const ViewRun escaped = run_view_script("idle 1\nkey ESC\n", false, options);
  EXPECT_EQ(escaped.row(1), "             ENTER START DATE");
}

TEST(NowView, InvertedStartsSouthUp) {
  ViewOptions options;
  options.clock = [] { return 0.2698; };
  options.inverted = true;
  const ViewRun run = run_view_script("idle 1\n", false, options);
  EXPECT_NE(run.row(2).find("SOUTH IS UP"), std::string::npos);
}

}  // namespace
}  // namespace trident
