// The eyepiece view in scripted sessions: the menu, the choices, the
// telescope's focal length and the lines and circle they give.

#include "controller/eyepiece_dialog.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controller/view_fixture.hpp"

namespace trident {
namespace {

using testing::date_entry;
using testing::run_view_script;
using testing::ViewRun;

constexpr int field_blue = 9;

const std::string j2000 = date_entry("1,1,2000", "12", "1");

TEST(EyepieceDialog, MenuInThePanelColumn) {
  const ViewRun run = run_view_script(j2000 + "key E\n");
  EXPECT_EQ(run.row(7), "Press key in < > to");
  EXPECT_EQ(run.row(8), "select eyepiece. Press");
  EXPECT_EQ(run.row(9), "<ESC> to skip.");
  EXPECT_EQ(run.row(10), "<A> Ortho 4mm");
  EXPECT_EQ(run.row(19), "<J> Plossl,7.4mm");
  EXPECT_EQ(run.row(28), "<S> Zoom 21mm");
  EXPECT_EQ(run.row(29), "<T> Objective FL");
  EXPECT_EQ(run.row(30), "");
}

struct Choice {
  const char* name;
  std::string keys;
  const char* eyepiece;
  const char* power;
  const char* fov;
};

TEST(EyepieceDialog, ChoicesGiveNamePowerAndField) {
  const Choice choices[] = {
      {"A at 2032 mm", "key A\n", "Ortho 4mm", "Power:  508", "FOV:  312 Arc Sec"},
      {"lower case a", "key a\n", "Ortho 4mm", "Power:  508", "FOV:  312 Arc Sec"},
      {"S at 2032 mm", "key S\n", "Zoom 21mm", "Power:   97", "FOV: 1302 Arc Sec"},
      {"P at 2032 mm", "key P\n", "Plossl 40mm", "Power:   51", "FOV: 3543 Arc Sec"},
      {"80 inches, then P", "key T\ntype 80\nkey P\n", "Plossl 40mm", "Power:   51",
       "FOV: 3543 Arc Sec"},
      {"lower case t", "key t\ntype 40\nkey A\n", "Ortho 4mm", "Power:  254", "FOV:  624 Arc Sec"},
      {"an unlisted key first", "key 5\nkey UP\nkey A\n", "Ortho 4mm", "Power:  508",
       "FOV:  312 Arc Sec"},
  };
  for (const Choice& c : choices) {
    const ViewRun run = run_view_script(j2000 + "key E\n" + c.keys);
    EXPECT_EQ(run.row(18), c.eyepiece) << c.name;
    EXPECT_EQ(run.row(19), c.power) << c.name;
    EXPECT_EQ(run.row(20), c.fov) << c.name;
    // The key menu above them, the header and the legend.
    EXPECT_EQ(run.row(7), "<ESC> New Date") << c.name;
    EXPECT_EQ(run.row(17), "Any other key stops") << c.name;
    EXPECT_EQ(run.row(21), "") << c.name;
    EXPECT_NE(run.row(2).find("GRID SIZE:"), std::string::npos) << c.name;
    EXPECT_EQ(run.row(3).substr(0, 9), "Triton   ") << c.name;
    // The field circle of 150 pixels about Neptune.
    EXPECT_EQ(run.pixel(566, 240), field_blue) << c.name;
    EXPECT_EQ(run.pixel(416, 90), field_blue) << c.name;
    EXPECT_GT(run.count(field_blue, 260, 84, 572, 396), 800) << c.name;
  }
}

TEST(EyepieceDialog, ZoomFitsTheFieldToTheCircle) {
  const ViewRun a = run_view_script(j2000 + "key E\nkey A\n");
  EXPECT_NEAR(a.number("zoom"), 0.0309515, 1e-7);
  EXPECT_EQ(a.number("eyepiece_power"), 508);
  EXPECT_NEAR(a.number("eyepiece_fov"), 311.81, 0.01);
  // At this zoom the grid size is the field over six grid spacings.
  EXPECT_NE(a.row(2).find("GRID SIZE:  52.0 ARC SEC"), std::string::npos) << a.row(2);

  const ViewRun inches = run_view_script(j2000 + "key E\nkey T\ntype 80\nkey P\n");
  EXPECT_EQ(inches.number("focal_length_mm"), 2031.9999694824219);
  EXPECT_EQ(inches.number("eyepiece_power"), 50.79999923706055);

  // The focal length holds only for that opening of the dialog.
  const ViewRun again = run_view_script(j2000 + "key E\nkey T\ntype 80\nkey P\nkey E\nkey A\n");
  EXPECT_EQ(again.number("focal_length_mm"), 2032);
}

TEST(EyepieceDialog, ChoiceTurnsTheGridOff) {
  const ViewRun run = run_view_script(j2000 + "key G\nkey E\nkey A\nidle 1\n");
  EXPECT_EQ(run.number("grid_on"), 0);
  EXPECT_EQ(run.count(8, 192, 81, 638, 399), 32);
}

TEST(EyepieceDialog, EscLeavesEverythingAsItWas) {
  const ViewRun before = run_view_script(j2000);
  const ViewRun run = run_view_script(j2000 + "key E\nkey ESC\n");
  EXPECT_EQ(run.number("zoom"), before.number("zoom"));
  for (int r = 7; r <= 30; ++r) EXPECT_EQ(run.row(r), before.row(r)) << r;
  // The plot is untouched: the disk is where it was.
  EXPECT_EQ(run.count(7, 192, 81, 638, 399), before.count(7, 192, 81, 638, 399));

  // After a focal length the screen was cleared: the plot stays empty.
  const ViewRun cleared = run_view_script(j2000 + "key E\nkey T\ntype 80\nkey ESC\n");
  EXPECT_EQ(cleared.count(7, 192, 81, 638, 399), 0);
  EXPECT_EQ(cleared.row(7), "<ESC> New Date");
}

// A focal length of 0 or below has no power and no field: it is refused and
// asked again.
TEST(EyepieceDialog, FocalLengthAboveZeroOnly) {
  const ViewRun refused = run_view_script(j2000 + "key E\nkey T\ntype 0\ntype -5\n");
  EXPECT_EQ(refused.row(26), "Focal length in inches ? 0");
  EXPECT_EQ(refused.row(27), std::string(focal_length_refusal));
  EXPECT_EQ(refused.row(28), "Focal length in inches ? -5");
  EXPECT_EQ(refused.row(29), std::string(focal_length_refusal));
  EXPECT_EQ(refused.row(30), "Focal length in inches ?");
  EXPECT_LE(focal_length_refusal.size(), 22u);

  const ViewRun then = run_view_script(j2000 + "key E\nkey T\ntype 0\ntype -5\ntype 80\nkey P\n");
  EXPECT_EQ(then.row(19), "Power:   51");
  EXPECT_EQ(then.number("focal_length_mm"), 2031.9999694824219);
}

// A focal length so short that an eyepiece's power would be next to 0 is
// refused like a too long one: its field of view would be infinite, on
// row 20 and in the state.
TEST(EyepieceDialog, FocalLengthWithAFiniteFieldOnly) {
  struct Case {
    const char* inches;
    bool refused;
  } const cases[] = {
      {"1e-305", true},  // the hostile tester's length: key A showed "FOV: %INF"
      {"1e-320", true},  // a subnormal length
      {"4.9e-324", true},
      {"1e-299", false},  // every field still finite: the largest is 8.8e305"
  };
  for (const Case& c : cases) {
    const ViewRun run = run_view_script(j2000 + "key E\nkey T\ntype " + c.inches + "\n");
    EXPECT_EQ(run.row(29) == focal_length_too_short, c.refused) << c.inches;
    if (c.refused) {
      EXPECT_EQ(run.row(30), "Focal length in inches ?") << "asked again";
      continue;
    }
    const ViewRun chosen = run_view_script(j2000 + "key E\nkey T\ntype " + c.inches + "\nkey F\n");
    EXPECT_TRUE(std::isfinite(chosen.number("eyepiece_fov"))) << c.inches;
    EXPECT_EQ(chosen.row(20).find("INF"), std::string::npos) << chosen.row(20);
  }
  EXPECT_LE(focal_length_too_short.size(), 22u);
}

}  // namespace
}  // namespace trident
