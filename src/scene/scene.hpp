#pragma once
// What a picture of Neptune shows, as values: from the instant, the view's
// settings and Neptune's geometry of the last full redraw, everything the
// picture holds (the figure of the disk and the ring in plot units, the moons'
// offsets and which of them is behind the disk, the grid's spacing on the
// sky, the panel's texts) with no screen and no device. The screen renderer
// draws it; the observer tools take their rows from the same functions.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "moons/sky_offsets.hpp"
#include "time/julian_day.hpp"

namespace trident {

// The orientation text, indexed by `south_up`.
inline constexpr std::array<std::string_view, 2> orientation_label{"NORTH IS UP", "SOUTH IS UP"};
// The mark of a mirrored picture, which fits the panel column.
inline constexpr std::string_view mirror_mark_text = "MIRRORED: DIAGONAL";

// Pixels between grid lines; the header turns it into arc-seconds seen from Earth.
inline constexpr double grid_spacing_px = 50;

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

// How the picture is framed and what it shows besides Neptune and the moons.
struct ViewSettings {
  double zoom = 0;             // pixels per plot unit
  double centre_x = 0;         // pixel column of Neptune's centre
  double centre_y = 0;         // pixel row of Neptune's centre
  double aspect = 0;           // factor on vertical pixel offsets
  std::int16_t south_up = 0;   // 1 when south is at the top of the plot
  std::int16_t grid_on = 0;    // 1 while the grid is shown
  std::int16_t trails_on = 0;  // 1 while the moons leave trails
  // East and west swapped, as a star diagonal shows the sky: the plot's
  // right is east. Only `trident --diagonal` sets it.
  bool mirrored = false;
};

// The instant shown and the moons at it, as a time step finds them.
struct SceneInstant {
  double jd_now = 0;     // Julian Day of the instant
  CalendarInstant date;  // date_month, date_day, date_year, ut_clock, ut_text
  // True while the instant is held at an edge of the accepted span.
  bool time_stopped = false;
  // The moons' offsets from Neptune's centre in equatorial radii, per moon_index.
  std::array<SkyOffset, moon_count> moons{};
};

// The moons' time arguments for t_now (Julian centuries from JD 2451545.0):
// with light time the moons are taken as they were when their light left
// them, `neptune.geo_distance` × light_time_days_per_au days earlier.
MoonTimes scene_moon_times(double t_now, const NeptuneGeometry& neptune, bool light_time);

// The instant t_now as a time step shows it: its Julian Day and calendar date
// and the moons' offsets in the plot's orientation (`south_up`, and east and
// west swapped when `mirrored`).
SceneInstant scene_instant(double t_now, const NeptuneGeometry& neptune, std::int16_t south_up,
                           bool light_time, bool mirrored = false);
// The same with the moons' frames of `neptune` already built (moon_sky_frames).
SceneInstant scene_instant(double t_now, const NeptuneGeometry& neptune,
                           const MoonSkyFrames& frames, std::int16_t south_up, bool light_time,
                           bool mirrored = false);

// A moon's visual magnitude: its base magnitude plus Neptune's distance term.
double moon_magnitude(int moon_index, const NeptuneGeometry& neptune);

// True for a moon drawn in the disk's colour: behind Neptune and within the
// rectangle that bounds the disk (the plot tests the rectangle, not the
// ellipse). A moon in front, or exactly level with the centre, keeps its colour.
bool behind_disk(const SkyOffset& offset);

struct SceneMoon {
  SkyOffset offset;          // equatorial radii: depth toward the observer, x right, y up
  bool behind_disk = false;  // drawn in the disk's colour
  std::int16_t colour = 0;   // the marker's own colour
  std::string_view name;     // as the legend shows it
  double magnitude = 0;      // visual magnitude
};

// A field star, measured from Neptune's centre on the sky, arc-seconds.
struct SceneStar {
  double east_arcsec = 0;
  double north_arcsec = 0;
};

struct Scene {
  ViewSettings view;
  NeptuneGeometry neptune;  // of the last full redraw
  // Neptune's figure, plot units.
  double disk_radius = 0;  // equatorial radius
  double polar_ratio = 0;  // equatorial over polar radius
  double ring_radius = 0;  // the ring circle in the pole frame's equator
  std::array<SceneMoon, moon_count> moons{};
  double grid_size_arcsec = 0;  // between grid lines, seen from Earth
  // The instant shown, as the header writes it.
  CalendarInstant date;       // date_month, date_day, date_year, ut_clock, ut_text
  bool time_stopped = false;  // held at an edge of the accepted span
  // The catalogue's stars about Neptune at the last full redraw, when the
  // view was asked to show them (--stars); none otherwise. A view of the
  // stars the caller holds, not a copy: a scene is made afresh every
  // display cycle and lives no longer than what it was made from.
  std::span<const SceneStar> stars;
};

// The whole picture of an instant in a view.
Scene compose_scene(const ViewSettings& view, const NeptuneGeometry& neptune,
                    const SceneInstant& instant);

// The panel's texts of a scene, each one piece of its row as the console
// writes it. They are made when a row is drawn (a time step writes the header
// only), as number texts cost more than the rest of a scene.
struct HeaderTexts {
  std::string date_month;  // number texts, each with its trailing blank
  std::string date_day;
  std::string date_year;
  std::string ut_clock;  // "##.##"
  std::string_view orientation;
  std::string grid_size;  // arc-seconds between grid lines seen from Earth, "###.#"
};
HeaderTexts header_texts(const Scene& scene);

// A moon's magnitude as the legend writes it, "##.##".
std::string legend_magnitude_text(const SceneMoon& moon);

// Under the key menu while the picture is mirrored; empty otherwise.
std::string_view mirror_mark(const Scene& scene);

}  // namespace trident
