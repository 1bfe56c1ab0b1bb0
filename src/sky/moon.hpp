#pragma once
// The Moon as an observer sees it: its geocentric apparent place, then the
// place from a site on the Earth (topocentric, with the Moon's parallax of
// up to a degree), its altitude and the refraction that lifts it, how much
// of its disk the Sun lights and the phase's name, and its angular distance
// from Neptune.
//
// Source: ERFA's eraMoon98, the truncated ELP2000-82 series of Meeus,
// "Astronomical Algorithms" (1998), chapter 47: within 18″ (3″ rms) of
// ELP/MPP02 over 1950–2100, ample for minutes of arc and minutes of time.
// Light time (1.3 s), annual aberration (20″, from the Earth-Moon
// barycentre's orbital velocity of eraPlan94) and precession-nutation of
// date (IAU 2000B, within a milli-arc-second of 2000A) carry it into the
// celestial intermediate system (CIRS) in which the horizon is reckoned. The
// site is the WGS84 ellipsoid's (eraGd2gc); polar motion is left out.
//
// Accuracy, against JPL's DE405 over 1960–2060 at 40° N, 70° N and 34° S:
// the topocentric altitude within 0.4′ (0.1′ median), moonrise and moonset
// within 3 s, the fraction lit within 0.0001. The series is used over the
// sky's whole span (1000–3000); far from the present its error is not
// known, and there ΔT's own uncertainty moves the Moon more.

#include <optional>
#include <vector>

#include "geometry/vectors.hpp"
#include "sky/horizon.hpp"
#include "sky/sky_track.hpp"

namespace trident {

enum class MoonPhase {
  new_moon,
  waxing_crescent,
  first_quarter,
  waxing_gibbous,
  full_moon,
  waning_gibbous,
  last_quarter,
  waning_crescent,
};

// "New", "Waxing Crescent", "First Quarter", … "Waning Crescent".
const char* moon_phase_name(MoonPhase phase);

// The phase named from the Moon's elongation from the Sun, degrees in
// [0, 180], and whether it stands east of the Sun (waxing): eight sectors
// 45° wide centred on New (0°), the quarters (90°) and Full (180°) and the
// crescents and gibbous Moons between. The Moon is New within 22.5° of the
// Sun (under 3.8 % lit), a Quarter from 67.5° to 112.5° (31 % to 69 %),
// Full beyond 157.5° (over 96.2 %).
MoonPhase moon_phase(double elongation_deg, bool east_of_sun);

// The Moon from the Earth's centre.
struct GeocentricMoon {
  double ra_cirs_rad = 0;      // CIRS right ascension, radians [0, 2π)
  double dec_cirs_rad = 0;     // CIRS declination, radians
  double distance_km = 0;      // centre to centre
  double elongation_deg = 0;   // from the Sun's centre, [0, 180]
  bool east_of_sun = false;    // waxing
  double phase_angle_deg = 0;  // Sun–Moon–Earth, [0, 180]
  double fraction_lit = 0;     // of the disk's area, [0, 1]
};

// The Moon at `jd_tt`, with `sun_ra_cirs_rad`, `sun_dec_cirs_rad` and
// `sun_distance_au` the Sun's geocentric place then (for its elongation and
// phase).
GeocentricMoon geocentric_moon(double jd_tt, double sun_ra_cirs_rad, double sun_dec_cirs_rad,
                               double sun_distance_au);

// The Moon from the Earth's centre at the sky's instant, as a chart
// without a site gives it: how much of it is lit, the phase, and its
// angular distance from Neptune's centre (degrees).
struct MoonFromCentre {
  double fraction_lit = 0;
  MoonPhase phase = MoonPhase::new_moon;
  double neptune_distance_deg = 0;
};
MoonFromCentre moon_from_centre(const GeocentricSky& sky);

// The Moon's geocentric place over a span of days, computed in full every
// six hours and interpolated between (cubic through the four nearest
// nodes, within 0.1″ of the full computation): a night's search for
// moonrise and moonset asks for hundreds of instants.
class MoonTrack {
 public:
  // Nodes cover jd_first to jd_last (UT), inside the sky's span.
  MoonTrack(double jd_first, double jd_last);
  // The same, taking the nodes it shares with `earlier` (nodes lie on
  // quarter days) from it: the same places, bit for bit.
  MoonTrack(double jd_first, double jd_last, const MoonTrack& earlier);

  // The geocentric apparent place at jd_ut in CIRS, km from the Earth's
  // centre, between jd_first and jd_last.
  Vec3 cirs_km(double jd_ut) const;

  static constexpr double node_days = 0.25;

 private:
  MoonTrack(double jd_first, double jd_last, const MoonTrack* earlier);

  static constexpr int margin_nodes = 2;
  double jd_origin_ = 0;
  std::vector<Vec3> nodes_;
};

// The Moon from a site.
struct MoonSight {
  HorizonPlace horizon;    // topocentric; apparent altitude with refraction
  double ra_cirs_rad = 0;  // topocentric CIRS place
  double dec_cirs_rad = 0;
  double distance_km = 0;       // from the site
  double semidiameter_deg = 0;  // topocentric, 0.25° to 0.28°
  double fraction_lit = 0;      // [0, 1]
  MoonPhase phase = MoonPhase::new_moon;
  double neptune_distance_deg = 0;  // from Neptune's centre, [0, 180]
};

// The Moon at the instant of `sky` (its jd_ut, jd_tt, Earth rotation, Sun
// and Neptune) from `site`.
MoonSight moon_sight(const GeocentricSky& sky, const Site& site);
// The same with the Moon from a track that covers sky.jd_ut.
MoonSight moon_sight(const GeocentricSky& sky, const MoonTrack& moon, const Site& site);

// Moonrise and moonset are the moments the upper limb touches the apparent
// horizon: the centre's geometric topocentric altitude at minus the
// semidiameter and the 34′ of refraction at the horizon. This is the
// centre's height above that line, degrees; zero at rise and set.
double moon_upper_limb_deg(const MoonSight& moon);
// The same at jd_ut (UT) from the Moon's track, bit for bit that of
// moon_sight with a sky track's place, without the Moon's phase, azimuth and
// the rest: what a search for moonrise and moonset asks for many times.
double moon_upper_limb_deg(const MoonTrack& moon, double jd_ut, const Site& site);

// The first moonrise and the first moonset in [jd_from, jd_to] (UT), each
// to 0.1 s by first_crossing; none when the limb does not cross. The
// tracks must cover the span.
struct MoonRiseSet {
  std::optional<double> moonrise;
  std::optional<double> moonset;
};
MoonRiseSet moon_rise_set(const SkyTrack& track, const MoonTrack& moon, const Site& site,
                          double jd_from, double jd_to);

}  // namespace trident
