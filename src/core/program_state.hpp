#pragma once
// The one record of the run: the view settings, the instant shown, Neptune's
// geometry of the last full redraw, the moons' offsets and their markers. The
// constants live beside the tables and formulas they belong to; the record
// holds only what changes while the program runs.

#include <array>
#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "time/julian_day.hpp"

namespace trident {

// Pixels per plot unit at start-up and after the R key: 0.1 held in single
// precision, 0.10000000149011612.
inline constexpr double default_zoom = static_cast<double>(0.1f);

// The zoom stays between these bounds: Z does nothing once doubling would
// pass `max_zoom`, M nothing once halving would pass `min_zoom`, and an
// eyepiece scale beyond them is held at the nearer bound. Far zoomed in,
// every figure and the moons' pixel positions stay finite numbers. Eighteen
// halvings from start-up the whole sky spans a few pixels; there the grid
// size stays below 10^7 arc-seconds at every Earth–Neptune distance of the
// accepted span (over 14 AU), so the header still shows it in its "%" form,
// such as "%4216594.9" at J2000, within the row.
inline constexpr double max_zoom = 1e300;
inline constexpr double min_zoom = default_zoom / 262144;  // 2^18 halvings

// Neptune's centre on the screen, pixels, and the vertical pixel factor; set
// at every date entry.
inline constexpr double plot_centre_x = 416;
inline constexpr double plot_centre_y = 240;
inline constexpr double square_pixels = 1;

// Marker positions kept per moon: slot 0 the previous one, slot 1 the current one.
inline constexpr int marker_slots = 2;

struct ProgramState {
  // View settings, kept across date entries.
  double zoom = 0;           // pixels per plot unit
  std::int16_t grid_on = 0;  // 1 while the grid is shown
  double centre_x = 0;       // pixel column of Neptune's centre
  double centre_y = 0;       // pixel row of Neptune's centre
  double aspect = 0;         // factor on vertical pixel offsets

  // The last eyepiece choice.
  double focal_length_mm = 0;  // telescope focal length, millimetres
  double eyepiece_power = 0;   // magnification
  double eyepiece_fov = 0;     // true field of view, arc-seconds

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

  // The instant as the header shows it.
  double jd_now = 0;     // Julian Day of t_now
  CalendarInstant date;  // date_month, date_day, date_year, ut_clock, ut_text

  // Neptune from the last full redraw.
  NeptuneGeometry neptune;

  // The moons' offsets from Neptune's centre in Neptune's equatorial radii, per
  // moon_index: depth toward the observer, x to the plot's right, y to its top.
  std::array<double, moon_count> moon_depth{};
  std::array<double, moon_count> moon_sky_x{};
  std::array<double, moon_count> moon_sky_y{};

  // The moons' marker pixels, [moon_index][slot], and the colour found under
  // each current marker before it was drawn.
  std::array<std::array<std::int16_t, marker_slots>, moon_count> marker_x{};
  std::array<std::array<std::int16_t, marker_slots>, moon_count> marker_y{};
  std::array<std::int16_t, moon_count> marker_under{};
};

// The record as the program starts: every field zero or empty but `zoom`.
// The constants and the four built-in tables (planetary elements, moons, grid
// lines, eyepieces) are constant data and need no loading.
ProgramState start_up();

}  // namespace trident
