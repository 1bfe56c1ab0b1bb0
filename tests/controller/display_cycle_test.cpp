// The running view end to end: scripted sessions through run_program, read
// back on the text grid, the pixels and the state dump.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controller/program_state.hpp"
#include "controller/view_fixture.hpp"
#include "time/accepted_span.hpp"

namespace trident {
namespace {

using testing::date_entry;
using testing::json_number;
using testing::presses;
using testing::run_view_script;
using testing::ViewRun;

constexpr int disk_grey = 7;
constexpr int frame_grey = 8;
constexpr int white = 15;
constexpr int green = 2;

const std::string j2000 = date_entry("1,1,2000", "12", "1");

constexpr const char* header_j2000 =
    " 1 / 1 / 2000   UT: 12.00  NORTH IS UP   GRID SIZE:  16.1 ARC SEC  ";

// Row 2 as far as the header reaches, its two closing blanks included.
std::string header(const ViewRun& run) {
  return run.rows[1].substr(0, std::string_view(header_j2000).size());
}

// The first picture after the date entry, as the first key poll finds it.
TEST(RunningView, FirstPictureAtJ2000) {
  const ViewRun run = run_view_script(j2000);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(header(run), header_j2000);
  EXPECT_EQ(run.rows[2].substr(0, 50), "Triton   ( ) MAG= 13.62  Nereid   ( ) MAG= 18.86  ");
  const char* menu[] = {"<ESC> New Date",    "<B> Backs up",       "<F> Faster",
                        "<S> Slower",        "<Z> Zoom in",        "<M> Zoom out",
                        "<T> Moon trails",   "<R> Resets Scale",   "<G> Grid Toggle",
                        "<E> Eyepiece View", "Any other key stops"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(run.row(7 + i), menu[i]) << "row " << 7 + i;
  EXPECT_EQ(run.row(18), "");

  // The legend markers, inside the blanks of columns 11 and 36 of row 3.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, -1}, {1, -1}}) {
    EXPECT_EQ(run.pixel(83 + dx, 39 + dy), white);
    EXPECT_EQ(run.pixel(284 + dx, 39 + dy), green);
  }
  EXPECT_EQ(run.count(white, 80, 32, 87, 47), 4);

  // Neptune's disk on rows 237 to 243 and columns 413 to 419.
  int top = 480, bottom = 0, left = 640, right = 0;
  for (int y = 81; y < 400; ++y) {
    for (int x = 192; x < 639; ++x) {
      if (run.pixel(x, y) != disk_grey) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(top, 237);
  EXPECT_EQ(bottom, 243);
  EXPECT_EQ(left, 413);
  EXPECT_EQ(right, 419);
  // The ring about it, some 8.5 pixels across its longer axis.
  EXPECT_GT(run.count(white, 404, 228, 428, 252), 20);

  // The frame and its 32 ticks, and nothing else of the frame's colour.
  EXPECT_EQ(run.count(frame_grey, 191, 80, 639, 80), 449);
  EXPECT_EQ(run.count(frame_grey, 191, 400, 639, 400), 449);
  EXPECT_EQ(run.count(frame_grey, 191, 80, 191, 400), 321);
  EXPECT_EQ(run.count(frame_grey, 639, 80, 639, 400), 321);
  EXPECT_EQ(run.count(frame_grey, 192, 81, 638, 399), 32);
  EXPECT_EQ(run.pixel(216, 81), frame_grey);
  EXPECT_EQ(run.pixel(616, 399), frame_grey);
  EXPECT_EQ(run.pixel(192, 90), frame_grey);
  EXPECT_EQ(run.pixel(638, 390), frame_grey);

  // Neptune and Triton at T = 0.
  EXPECT_EQ(run.number("t_now"), 0);
  EXPECT_EQ(run.number("jd_now"), 2451545);
  EXPECT_NEAR(run.number("geo_distance"), 31.084797, 1e-6);
  EXPECT_NEAR(run.number("distance_mag_term"), 14.86113, 1e-5);
  EXPECT_NEAR(run.numbers("moon_depth")[0], 8.60099, 1e-5);
  EXPECT_NEAR(run.numbers("moon_sky_x")[0], 6.48391, 1e-5);
  EXPECT_NEAR(run.numbers("moon_sky_y")[0], 9.47976, 1e-5);
  // Triton's marker where its offsets put it; Nereid off the plot, parked.
  const std::vector<double> mx = run.numbers("marker_x");
  const std::vector<double> my = run.numbers("marker_y");
  EXPECT_EQ(mx[1], std::nearbyint(416 + 6.48391 * 3.35));
  EXPECT_EQ(my[1], std::nearbyint(240 - 9.47976 * 3.35));
  EXPECT_EQ(run.pixel(static_cast<int>(mx[1]), static_cast<int>(my[1])), white);
  EXPECT_EQ(mx[3], 0);
  EXPECT_EQ(my[3], 0);
  EXPECT_EQ(run.number("zoom"), 0.10000000149011612);
}

TEST(RunningView, SouthUpTurnsTheMoonsAndTheLabel) {
  const ViewRun run = run_view_script(date_entry("1,1,2000", "12", "1", 'Y'));
  EXPECT_EQ(header(run), " 1 / 1 / 2000   UT: 12.00  SOUTH IS UP   GRID SIZE:  16.1 ARC SEC  ");
  EXPECT_NEAR(run.numbers("moon_depth")[0], 8.60099, 1e-5);
  EXPECT_NEAR(run.numbers("moon_sky_x")[0], -6.48391, 1e-5);
  EXPECT_NEAR(run.numbers("moon_sky_y")[0], -9.47976, 1e-5);
}

// From 31 December to 1 January the header is two characters shorter; its
// closing blanks cover the end of the longer one.
TEST(RunningView, ShorterHeaderCoversTheLongerOne) {
  const ViewRun run = run_view_script(date_entry("12,31,1999", "23.30", "1") + "idle 1\n");
  EXPECT_EQ(run.row(2), " 1 / 1 / 2000   UT:  0.30  NORTH IS UP   GRID SIZE:  16.1 ARC SEC");
}

// The scale keys and what the header and the state show after them.
TEST(RunningView, ScaleKeys) {
  struct Case {
    const char* name;
    std::string keys;
    double zoom;
    const char* grid_size;
  };
  const Case cases[] = {
      {"M halves the zoom", "key M\n", default_zoom / 2, "GRID SIZE:  32.2 ARC SEC"},
      {"M then Z", "key M\nkey Z\n", default_zoom, "GRID SIZE:  16.1 ARC SEC"},
      {"Z doubles it", "key z\n", default_zoom * 2, "GRID SIZE:   8.0 ARC SEC"},
      {"six M presses pass 1000", presses('M', 6), default_zoom / 64, "GRID SIZE: %1029.4 ARC SEC"},
      {"R after M and Z", presses('M', 3) + presses('Z', 7) + "key R\n", 0.10000000149011612,
       "GRID SIZE:  16.1 ARC SEC"},
  };
  for (const Case& c : cases) {
    const ViewRun run = run_view_script(j2000 + c.keys + "idle 1\n");
    EXPECT_EQ(run.number("zoom"), c.zoom) << c.name;
    EXPECT_NE(run.rows[1].find(c.grid_size), std::string::npos) << c.name << ": " << run.row(2);
    // Every repaint keeps the frame and the panel.
    EXPECT_EQ(run.count(frame_grey, 191, 80, 639, 80), 449) << c.name;
    EXPECT_EQ(run.row(17), "Any other key stops") << c.name;
  }
}

TEST(RunningView, GridToggle) {
  const ViewRun on = run_view_script(j2000 + "key G\nidle 2\n");
  EXPECT_EQ(on.number("grid_on"), 1);
  // The nine columns and seven rows cross at Neptune's centre, over the disk.
  EXPECT_EQ(on.count(frame_grey, 216, 81, 216, 399), 319);
  EXPECT_EQ(on.count(frame_grey, 192, 390, 638, 390), 447);
  EXPECT_EQ(on.pixel(416, 240), frame_grey);

  // The grid stays through a repaint of the scale.
  const ViewRun kept = run_view_script(j2000 + "key G\nkey Z\nidle 1\n");
  EXPECT_EQ(kept.number("grid_on"), 1);
  EXPECT_EQ(kept.count(frame_grey, 216, 81, 216, 399), 319);

  const ViewRun off = run_view_script(j2000 + "key G\nkey g\nidle 1\n");
  EXPECT_EQ(off.number("grid_on"), 0);
  EXPECT_EQ(off.count(frame_grey, 192, 81, 638, 399), 32);
  EXPECT_EQ(header(off).substr(0, 15), std::string(header_j2000).substr(0, 15));
  EXPECT_EQ(off.row(7), "<ESC> New Date");
}

// With trails on, each cycle leaves one more pixel per moon on the plot.
TEST(RunningView, TrailsKeepTheMoonsPath) {
  const std::string zoomed = j2000 + "key Z\n";
  const ViewRun plain = run_view_script(zoomed + "idle 12\n");
  const ViewRun trail = run_view_script(zoomed + "key T\nidle 12\n");
  EXPECT_EQ(trail.number("trails_on"), 1);
  const int plain_white = plain.count(white, 192, 81, 638, 399);
  const int trail_white = trail.count(white, 192, 81, 638, 399);
  EXPECT_GE(trail_white - plain_white, 10);
  const ViewRun twice = run_view_script(zoomed + "key T\nkey t\nidle 1\n");
  EXPECT_EQ(twice.number("trails_on"), 0);
}

TEST(RunningView, StepKeys) {
  const double hour = 1 / 876600.0;
  struct Case {
    const char* name;
    std::string keys;
    double t_step;
  };
  const Case cases[] = {
      {"B reverses", "key B\n", -hour},   {"B twice restores", "key B\nkey b\n", hour},
      {"F doubles", "key F\n", 2 * hour}, {"F then S restores", "key f\nkey s\n", hour},
      {"S halves", "key S\n", hour / 2},  {"R leaves the step", "key F\nkey R\n", 2 * hour},
  };
  for (const Case& c : cases) {
    const ViewRun run = run_view_script(j2000 + c.keys + "idle 1\n");
    EXPECT_EQ(run.number("t_step"), c.t_step) << c.name;
  }
  // Backwards, time runs back from the start instant.
  const ViewRun back = run_view_script(j2000 + "key B\nidle 3\n");
  EXPECT_LT(back.number("t_now"), 0);
}

// Any other key pauses until the next key, which is consumed and does nothing.
TEST(RunningView, OtherKeysPause) {
  for (const char* pause : {"key X\n", "key UP\n", "key 5\n", "key SPACE\n"}) {
    const ViewRun run = run_view_script(j2000 + pause + "idle 5\nkey Z\nidle 1\n");
    EXPECT_EQ(run.number("zoom"), default_zoom) << pause;
    // The pause takes no cycle: two steps after the first picture.
    EXPECT_EQ(run.number("t_now"), 2 / 876600.0) << pause;
  }
}

// ESC returns to the date entry: a new date keeps the zoom and the grid,
// and turns trails off; Q at its menu clears the screen and ends the run.
TEST(RunningView, NewDateKeepsTheScale) {
  const ViewRun run = run_view_script(j2000 + "key Z\nkey G\nkey T\nkey ESC\n" +
                                      date_entry("7,4,1990", "0", "24") + "idle 1\n");
  EXPECT_EQ(run.number("zoom"), default_zoom * 2);
  EXPECT_EQ(run.number("grid_on"), 1);
  EXPECT_EQ(run.number("trails_on"), 0);
  EXPECT_EQ(run.number("t_step"), 24 / 876600.0);
  EXPECT_EQ(run.row(2).substr(0, 12), " 7 / 5 / 199");
  EXPECT_EQ(run.count(frame_grey, 216, 81, 216, 399), 319);

  const ViewRun quit = run_view_script(j2000 + "key ESC\nkey Q\n");
  EXPECT_EQ(quit.status, 0);
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(quit.row(r), "") << r;
  EXPECT_EQ(quit.count(0, 0, 0, 639, 479), 640 * 480);
}

// The instants of a run, one per key poll, as Julian Days after the start.
std::vector<double> shown_days(const ViewRun& run) {
  std::vector<double> days;
  for (const std::string& poll : run.polls) days.push_back(json_number(poll, "jd_now") - 2451545);
  return days;
}

// Neptune is recomputed only when the instant is more than 0.012 centuries
// from the last full redraw; the redrawn instant is then shown a second time.
TEST(FullRedrawTiming, DailyStepRedrawsAfter439Days) {
  const ViewRun run = run_view_script(date_entry("1,1,2000", "12", "24") + "idle 445\n", true);
  const std::vector<double> days = shown_days(run);
  ASSERT_GE(days.size(), 442u);
  for (int i = 0; i <= 439; ++i) EXPECT_NEAR(days[i], i, 1e-6) << i;
  EXPECT_NEAR(days[440], 439, 1e-6);
  EXPECT_NEAR(days[441], 440, 1e-6);
  EXPECT_EQ(json_number(run.polls[439], "t_last_full"), 0);
  EXPECT_NEAR(json_number(run.polls[440], "t_last_full") * 36525, 439, 1e-6);
}

TEST(FullRedrawTiming, StepAboveTheSpanShowsEveryInstantTwice) {
  const ViewRun run = run_view_script(date_entry("1,1,2000", "12", "10600") + "idle 8\n", true);
  const std::vector<double> days = shown_days(run);
  const double step_days = 10600 / 24.0;
  ASSERT_EQ(days.size(), 9u);
  EXPECT_NEAR(days[0], 0, 1e-6);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_NEAR(days[2 * n - 1], n * step_days, 1e-6) << n;
    EXPECT_NEAR(days[2 * n], n * step_days, 1e-6) << n;
  }
}

TEST(FullRedrawTiming, StepZeroStaysStill) {
  const ViewRun run = run_view_script(date_entry("1,1,2000", "12", "0") + "idle 20\n", true);
  for (const std::string& poll : run.polls) {
    EXPECT_EQ(json_number(poll, "t_now"), 0);
    EXPECT_EQ(json_number(poll, "t_last_full"), 0);
  }
  const std::vector<double> mx = run.numbers("marker_x");
  const std::vector<double> my = run.numbers("marker_y");
  EXPECT_EQ(run.pixel(static_cast<int>(mx[1]), static_cast<int>(my[1])), white);
}

// Hundreds of zoom presses: the view keeps running, every repaint ends at
// once, and the panel stays readable; the zoom stays a positive finite number
// within its bounds.
TEST(Extremes, ZoomPressedHundredsOfTimes) {
  double largest = default_zoom;
  while (largest * 2 <= max_zoom) largest = largest * 2;
  struct Case {
    const char* name;
    std::string keys;
    double zoom;
    const char* grid_size;
  };
  const Case cases[] = {
      {"60 Z", presses('Z', 60), default_zoom * std::ldexp(1.0, 60), "GRID SIZE:   0.0 ARC SEC"},
      {"1100 Z", presses('Z', 1100), largest, "GRID SIZE:   0.0 ARC SEC"},
      {"1100 M", presses('M', 1100), min_zoom, "GRID SIZE: %4"},
  };
  for (const Case& c : cases) {
    const ViewRun run =
        run_view_script(j2000 + c.keys + "idle 3\nkey G\nidle 2\nkey G\nkey E\nkey ESC\nidle 2\n");
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.number("zoom"), c.zoom) << c.name;
    const std::string top = run.row(2);
    EXPECT_NE(top.find(c.grid_size), std::string::npos) << c.name << ": " << top;
    EXPECT_EQ(top.substr(top.size() - 7), "ARC SEC") << c.name << ": " << top;
    EXPECT_EQ(top.find("nan"), std::string::npos) << c.name << ": " << top;
    EXPECT_EQ(run.row(3).substr(0, 9), "Triton   ") << c.name;
    EXPECT_EQ(run.row(7), "<ESC> New Date") << c.name;
    EXPECT_EQ(run.count(frame_grey, 191, 80, 639, 80), 449) << c.name;
  }
  // Far zoomed in, the disk fills the plot, but for the ticks.
  const ViewRun in = run_view_script(j2000 + presses('Z', 60) + "idle 1\n");
  EXPECT_EQ(in.count(disk_grey, 192, 81, 638, 399), 447 * 319 - 32);
  // An eyepiece choice from there brings the scale back.
  const ViewRun eyepiece = run_view_script(j2000 + presses('Z', 1100) + "key E\nkey A\n");
  EXPECT_NEAR(eyepiece.number("zoom"), 0.0309515, 1e-7);
  EXPECT_EQ(eyepiece.row(18), "Ortho 4mm");
}

// A huge step carries the instant to the edge of the accepted span, where
// time stops and the panel says why; the keys still work.
TEST(Extremes, TimeStopsAtTheEdgeOfTheSpan) {
  const std::string to_edge =
      date_entry("1,1,2000", "12", "1000000") + presses('F', 40) + "idle 3\n";
  const ViewRun edge = run_view_script(to_edge);
  EXPECT_EQ(edge.number("t_now"), accepted_t_max);
  EXPECT_EQ(edge.state.find("\"time_stopped\": true") != std::string::npos, true);
  EXPECT_EQ(edge.row(4), "TIME STOPPED: EDGE OF JD RANGE");
  EXPECT_EQ(edge.number("t_step"), 1000000 / 876600.0 * std::ldexp(1.0, 40));
  EXPECT_EQ(edge.row(2).find("nan"), std::string::npos);

  // Slowed down and reversed, time runs back and the notice goes.
  const ViewRun back = run_view_script(to_edge + presses('S', 40) + "key B\nidle 3\n");
  // Two steps back, each instant shown twice as the step exceeds the span.
  const double step = 1000000 / 876600.0;
  EXPECT_NEAR(back.number("t_now"), accepted_t_max - 2 * step, 1e-9);
  EXPECT_EQ(back.row(4), "");
  EXPECT_NE(back.state.find("\"time_stopped\": false"), std::string::npos);

  // Reversed at full speed, it stops at the other edge.
  const ViewRun other = run_view_script(to_edge + "key B\nidle 2\n");
  EXPECT_EQ(other.number("t_now"), accepted_t_min);
  EXPECT_EQ(other.row(4), "TIME STOPPED: EDGE OF JD RANGE");

  // ESC leads to a new date, which starts time again.
  const ViewRun fresh = run_view_script(to_edge + "key ESC\n" + j2000 + "idle 1\n");
  EXPECT_EQ(fresh.row(4), "");
  EXPECT_EQ(fresh.number("t_now"), 1 / 876600.0);
}

TEST(Extremes, FasterStopsBeforeTheStepOverflows) {
  const ViewRun run = run_view_script(j2000 + presses('F', 2000) + "idle 1\n");
  const double step = run.number("t_step");
  EXPECT_TRUE(std::isfinite(step));
  EXPECT_GT(step, 1e300);
  const ViewRun slow = run_view_script(j2000 + presses('S', 1200) + "idle 1\n");
  EXPECT_GT(slow.number("t_step"), 0);
}

// With light time the moons are shown as their light left them: the same
// instant on the panel, the moons a little earlier on their orbits.
TEST(RunningView, LightTimeMovesTheMoonsOnly) {
  ViewOptions light;
  light.light_time = true;
  const ViewRun plain = run_view_script(j2000);
  const ViewRun delayed = run_view_script(j2000, false, light);
  EXPECT_EQ(delayed.number("jd_now"), plain.number("jd_now"));
  EXPECT_EQ(delayed.row(2), plain.row(2));
  const double shift = delayed.numbers("moon_sky_x")[0] - plain.numbers("moon_sky_x")[0];
  EXPECT_GT(std::fabs(shift), 1e-3);
  EXPECT_LT(std::fabs(shift), 4);
}

}  // namespace
}  // namespace trident
