#pragma once
// The moons as a telescope shows them: each where its light left it, and
// each from its fitted theory wherever that holds. Every answer to "where
// is Triton, or Nereid, for an observer" goes through here; the view's own
// moons, at the instant itself, stay with moon_sky_offsets.

#include <array>
#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "moons/sky_offsets.hpp"
#include "sky/neptune_sight.hpp"

namespace trident {

// The theory that placed Nereid.
enum class NereidTheory {
  fitted,  // the fitted theory, within its span (1850–2100)
  view,    // the view's own theory, outside that span
};

// The theory that placed Triton.
enum class TritonTheory {
  fitted,  // the fitted theory, within its span (1850–2100)
  view,    // the view's own theory, outside that span
};

struct TelescopeMoons {
  std::array<SkyOffset, moon_count> offsets{};  // as moon_sky_offsets gives them
  TritonTheory triton_theory = TritonTheory::fitted;
  NereidTheory nereid_theory = NereidTheory::fitted;
};

// Both moons at the instant t_now (Julian centuries from J2000) as a
// telescope shows them. `times` carries the light time (moon_time_arguments
// with it), which the view's theories take outside the fitted spans, and
// `neptune` the geometry the offsets are drawn in.
//
// Within its fitted span each moon is its fitted theory one light-time
// earlier (Neptune's astrometric place from ERFA), at its true angular
// offset from Neptune's centre measured toward the mean pole of date; its
// offset is given in radii of the disk that `neptune` draws, so that
// dividing by neptune.geo_distance gives back the angle. Its depth is
// Neptune's distance less the moon's, so that its sign says which of the
// two is nearer. Outside the span a moon is the view's theory taken with
// `times`.
TelescopeMoons telescope_moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune, std::int16_t south_up);

// Triton alone, its entry of telescope_moon_sky_offsets bit for bit, for
// the searches that follow Triton without Nereid.
SkyOffset telescope_triton_sky_offset(double t_now, const MoonTimes& times,
                                      const NeptuneGeometry& neptune, std::int16_t south_up);

// A moon by its fitted theory as a telescope shows it, seen from the
// Earth's centre: standard coordinates about Neptune's centre on the J2000
// equator, arc-seconds.
struct FittedMoonSight {
  double east_arcsec = 0;   // toward the J2000 east
  double north_arcsec = 0;  // toward the J2000 north
  double depth_km = 0;      // Neptune's distance less the moon's: positive when the moon is nearer
};

// Nereid at jd (UT, taken as TT: Nereid moves under 0.03″ in ΔT).
FittedMoonSight fitted_nereid_sight(double jd);

// Triton at jd (UT; its theory is taken at the TT of that instant, as
// Triton moves 0.01″ in a minute of ΔT).
FittedMoonSight fitted_triton_sight(double jd);
// The same with Neptune as `neptune` places it (a NeptuneSightTrack's,
// for a search), rather than from its own neptune_sight(jd).
FittedMoonSight fitted_triton_sight(double jd, const NeptuneSight& neptune);

// The position angle of the mean pole of date at jd, seen toward Neptune
// as `neptune` places it, radians from the J2000 north through east. The
// offsets of date and of J2000 are turned into each other by this angle.
double pole_of_date_angle_at(const NeptuneGeometry& neptune, double jd);

// Offsets toward the pole of date turned into offsets toward the J2000
// pole, for a pole of date at `pole_of_date_angle` (radians, from the J2000
// north through east); and back.
PlaneXY offsets_to_j2000(double east, double north, double pole_of_date_angle);
PlaneXY offsets_to_date(double east, double north, double pole_of_date_angle);

}  // namespace trident
