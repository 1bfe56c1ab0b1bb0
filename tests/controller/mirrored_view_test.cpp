// The view through a star diagonal (--diagonal): east and west swapped, the
// mark that says so, and the telescope given with --scope.

#include <gtest/gtest.h>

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
  }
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
