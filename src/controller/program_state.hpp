#pragma once
// The one record of the run: the view settings, the instant shown, Neptune's
// geometry of the last full redraw, the moons' offsets and their markers. The
// constants live beside the tables and formulas they belong to; the record
// holds only what changes while the program runs.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "render/moon_markers.hpp"
#include "render/panel.hpp"
#include "scene/scene.hpp"
#include "time/julian_day.hpp"

namespace trident {

struct ProgramState {
  // View settings, kept across date entries.
  double zoom = 0;           // pixels per plot unit
  std::int16_t grid_on = 0;  // 1 while the grid is shown
  double centre_x = 0;       // pixel column of Neptune's centre
  double centre_y = 0;       // pixel row of Neptune's centre
  double aspect = 0;         // factor on vertical pixel offsets
  bool mirrored = false;     // east and west swapped, from --diagonal

  // The last eyepiece choice.
  double focal_length_mm = 0;  // telescope focal length, millimetres
  double eyepiece_power = 0;   // magnification
  double eyepiece_fov = 0;     // true field of view, arc-seconds
  // The focal length each eyepiece dialog starts from: the dialog's own
  // default, or the telescope given with --scope.
  double start_focal_length_mm = 0;

  // Time and orientation; times in Julian centuries from JD 2451545.0.
  double t_entered = 0;        // the start instant of the last date entry
  double t_now = 0;            // the instant shown
  double t_step = 0;           // advance of t_now per display cycle
  double t_last_full = 0;      // t_now at the last full redraw
  std::int16_t south_up = 0;   // 1 when south is at the top of the plot
  std::int16_t trails_on = 0;  // 1 while the moons leave trails
  // True while the instant is held at an edge of the accepted span because
  // the step would carry it beyond.
  bool time_stopped = false;
  // True while each time step takes the clock's instant (--now).
  bool following_clock = false;

  // The instant as the header shows it.
  double jd_now = 0;     // Julian Day of t_now
  CalendarInstant date;  // date_month, date_day, date_year, ut_clock, ut_text

  // Neptune from the last full redraw.
  NeptuneGeometry neptune;
  // The moons' pole and sky frames of that geometry, built with it.
  MoonSkyFrames moon_frames;

  // The moons' offsets from Neptune's centre in Neptune's equatorial radii, per
  // moon_index: depth toward the observer, x to the plot's right, y to its top.
  std::array<double, moon_count> moon_depth{};
  std::array<double, moon_count> moon_sky_x{};
  std::array<double, moon_count> moon_sky_y{};

  // Where the stars of --stars come from (ViewOptions::field_stars), and
  // those about Neptune at the last full redraw or change of scale, which
  // the plot shows.
  std::function<std::vector<SceneStar>(double t_now, double radius_arcsec)> star_source;
  std::vector<SceneStar> field_stars;

  // What the screen keeps of the moons' markers between display cycles.
  MarkerMemory markers;
  // The header as the last time step wrote it.
  HeaderMemory header;
};

// The record as the program starts: every field zero or empty but `zoom`.
// The constants and the four built-in tables (planetary elements, moons, grid
// lines, eyepieces) are constant data and need no loading.
ProgramState start_up();

// The view's settings, the instant shown and the whole scene, as the record
// holds them now.
ViewSettings view_settings(const ProgramState& state);
SceneInstant shown_instant(const ProgramState& state);
Scene scene_of(const ProgramState& state);

// The field stars that the plot can hold at the instant shown and the
// present zoom; none without a source. A plot wider than five degrees
// (zoomed far out) shows the stars within five degrees only: beyond, the
// plane tangent at Neptune no longer keeps their places.
std::vector<SceneStar> field_stars_about_neptune(const ProgramState& state);

}  // namespace trident
