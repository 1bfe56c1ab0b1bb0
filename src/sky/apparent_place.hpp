#pragma once
// Neptune's and the Sun's place as the Earth's centre sees them, from ERFA:
// the Earth from eraEpv00, Neptune from eraPlan94 with the light-time
// iteration, frame bias, annual aberration, light deflection and
// precession-nutation of date (IAU 2006/2000A), through the celestial
// intermediate system (CIRS) whose right ascension the Earth rotation angle
// turns into an hour angle.
//
// Accuracy, against JPL's DE431 over 1800–2200: Neptune's apparent RA/Dec
// within 12″ (5″ median), almost all of it Plan94's own; the Sun within 1″.

namespace trident {

// The instants the sky answers for, as Julian Days in UT: the years 1000 to
// 3000, over which eraPlan94 holds its stated accuracy (it is tested here
// over 1800–2200). Outside, nothing is computed.
inline constexpr double sky_jd_min = 2086307.5;  // 1000-01-01 0 h UT (Julian calendar)
inline constexpr double sky_jd_max = 2816787.5;  // 3000-01-01 0 h UT (Gregorian calendar)

inline constexpr bool sky_covers(double jd_ut) {
  return jd_ut >= sky_jd_min && jd_ut <= sky_jd_max;  // false for NaN
}

struct NeptunePlace {
  double ra_apparent_deg = 0;   // true equator and equinox of date, [0, 360)
  double dec_apparent_deg = 0;  // true equator of date
  double ra_j2000_deg = 0;      // astrometric ICRS (the J2000 frame of charts and GoTo mounts)
  double dec_j2000_deg = 0;
  double ra_cirs_rad = 0;      // CIRS right ascension, radians [0, 2π)
  double dec_cirs_rad = 0;     // CIRS declination, radians
  double distance_au = 0;      // from the Earth's centre to Neptune where its light left it
  double sun_distance_au = 0;  // from the Sun, at the same moment
  double elongation_deg = 0;   // angle from the Sun's centre, [0, 180]
  double magnitude_v = 0;      // visual magnitude
  double diameter_arcsec = 0;  // apparent equatorial diameter
};

struct SunPlace {
  double ra_apparent_deg = 0;  // true equator and equinox of date, [0, 360)
  double dec_apparent_deg = 0;
  double ra_cirs_rad = 0;  // CIRS, radians
  double dec_cirs_rad = 0;
  double distance_au = 0;  // from the Earth's centre
};

struct GeocentricSky {
  double jd_ut = 0;                    // the instant, Julian Day in UT (taken as UT1)
  double jd_tt = 0;                    // the same instant in TT (tt_of_ut)
  double earth_rotation_rad = 0;       // Earth rotation angle at jd_ut, [0, 2π)
  double equation_of_origins_rad = 0;  // CIRS RA minus apparent RA of date
  NeptunePlace neptune;
  SunPlace sun;
};

// Everything at one instant. The caller checks sky_covers(jd_ut) first.
GeocentricSky geocentric_sky(double jd_ut);

// Neptune's visual magnitude at `sun_distance_au` from the Sun and
// `distance_au` from the observer: V = V(1,0) + 5 log10(r Δ), with V(1,0) of
// Mallama and Hilton (2018): −6.89 before 1980, falling 0.0055 a year to
// −7.00 in 2000 and after (Neptune brightened). The phase term (under 2°
// of phase) is below 0.01 mag and left out.
double neptune_magnitude(double year, double sun_distance_au, double distance_au);

// Neptune's apparent equatorial diameter, arc-seconds, at `distance_au`
// (IAU equatorial radius 24 764 km).
double neptune_diameter_arcsec(double distance_au);

}  // namespace trident
