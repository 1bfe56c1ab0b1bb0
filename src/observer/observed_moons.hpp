#pragma once
// Neptune, Triton and Nereid as an observer at the Earth's centre sees them
// at one instant: the offsets on the sky in arc-seconds, east and north, with
// the separation, the position angle and the side of Neptune each moon is on.

#include <array>
#include <string_view>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/sky_offsets.hpp"
#include "moons/telescope_moons.hpp"
#include "sky/neptune_sight.hpp"

namespace trident {

// Where a moon is along the line of sight. Hidden means behind Neptune and
// inside the disk's ellipse as the view draws it: a horizontal semi-axis of
// one disk radius and a vertical one of 1 / polar_ratio, north up.
enum class MoonSide { in_front, behind, hidden };

// "front", "behind" or "hidden".
std::string_view moon_side_text(MoonSide side);

// The side of a moon from its offsets in disk radii (depth positive toward
// the observer; a depth of 0 counts as in front, as on the plot).
MoonSide moon_side(const SkyOffset& offset);

struct ObservedMoon {
  SkyOffset offset;           // disk radii, north up (south_up 0)
  double east = 0;            // arc-seconds from Neptune's centre, positive toward the east
  double north = 0;           // arc-seconds, positive toward the north
  double separation = 0;      // arc-seconds from Neptune's centre
  double position_angle = 0;  // degrees from north through east, [0, 360)
  MoonSide side = MoonSide::in_front;
  double magnitude = 0;  // visual: the moon's base magnitude plus the distance term
};

struct EphemerisRow {
  double t_now = 0;                     // Julian centuries from JD 2451545.0
  MoonTimes times;                      // jd_now and the moons' day counts
  NeptuneGeometry neptune;              // the whole geometry at t_now
  double pole_position_angle_deg = 0;   // degrees from north through east, [0, 360)
  std::array<ObservedMoon, 2> moons{};  // Triton, Nereid
  // The theory that placed Nereid.
  NereidTheory nereid_theory = NereidTheory::view;
};

// Everything at t_now through a full Neptune geometry at that instant, the
// path the view takes at a full redraw. With light_time the moons are shown
// as a telescope shows them (telescope_moon_sky_offsets): taken one
// light-time earlier, geo_distance × light_time_days_per_au days before the
// instant, where their light left them, and Nereid from its fitted theory
// where that holds; Neptune stays geometric. Offsets are toward the pole of
// date.
EphemerisRow observe_instant(double t_now, bool light_time);

// The pole that offsets and position angles are measured toward: the mean
// pole of date, as the view draws north, or the J2000 pole of catalogues
// and of most images' astrometry.
enum class OffsetFrame { of_date, j2000 };

// The row with its offsets, position angles and pole position angle turned
// to be measured from the J2000 north instead of the north of date.
EphemerisRow turned_to_j2000(const EphemerisRow& row);

// Triton's separation from Neptune's centre at t_now, arc-seconds: that of
// observe_instant(t_now, light_time), bit for bit, computed without Nereid.
double triton_separation(double t_now, bool light_time);

// Triton's separation one light-time earlier at t_now, within Triton's
// fitted span, with Neptune's sight from `track` (which covers the instant)
// and without the turn to the pole of date, which leaves a separation as it
// is: within triton_quick_error_arcsec of triton_separation(t_now, true), at
// a tenth of its cost, for a search that asks for many minutes.
double triton_separation(double t_now, const NeptuneSightTrack& track);
inline constexpr double triton_quick_error_arcsec = 1e-9;

// An angle in radians of [0, two_pi) as degrees of [0, 360).
double angle_degrees(double radians);

}  // namespace trident
