#include "sky/apparent_place.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "sky/delta_t.hpp"
#include "time/instant.hpp"  // seconds_per_day

namespace trident {

namespace {

constexpr int plan94_neptune = 8;
// Three passes bring the light time to well under a millisecond: it changes
// by a few seconds between the first and the second.
constexpr int light_time_passes = 3;
constexpr double neptune_equatorial_radius_km = 24764.0;
constexpr double km_per_au = ERFA_DAU / 1000.0;

struct Vec {
  double v[3];
};

double degrees(double radians) {
  return radians * ERFA_DR2D;
}

double degrees_of_turn(double radians) {
  return degrees(eraAnp(radians));
}

// Neptune's barycentric position (ICRS, au) at TT t1 + t2 − tau_days, from
// Plan94's heliocentric J2000 mean place turned by the frame bias, plus the
// Sun's barycentric position then: `sun_now` moved back along its velocity
// (the Sun's barycentric motion bends by under 1 m in a few hours).
Vec neptune_barycentric(double t1, double t2, double tau_days, double bias[3][3],
                        const double sun_now[2][3], Vec& heliocentric) {
  double pv_planet[2][3];
  eraPlan94(t1, t2 - tau_days, plan94_neptune, pv_planet);
  eraRxp(bias, pv_planet[0], heliocentric.v);
  Vec result;
  for (int i = 0; i < 3; ++i) {
    const double sun_barycentric = sun_now[0][i] - tau_days * sun_now[1][i];
    result.v[i] = heliocentric.v[i] + sun_barycentric;
  }
  return result;
}

}  // namespace

double neptune_magnitude(double year, double sun_distance_au, double distance_au) {
  double absolute = -7.00;
  if (year < 1980) {
    absolute = -6.89;
  } else if (year < 2000) {
    absolute = -6.89 - 0.0055 * (year - 1980);
  }
  return absolute + 5 * std::log10(sun_distance_au * distance_au);
}

double neptune_diameter_arcsec(double distance_au) {
  return 2 * std::asin(neptune_equatorial_radius_km / (distance_au * km_per_au)) * ERFA_DR2AS;
}

GeocentricSky geocentric_sky(double jd_ut) {
  GeocentricSky sky;
  sky.jd_ut = jd_ut;
  sky.jd_tt = tt_of_ut(jd_ut);
  // Two-part dates keep the fraction of the day exact.
  const double t1 = ERFA_DJ00;
  const double t2 = sky.jd_tt - ERFA_DJ00;
  sky.earth_rotation_rad = eraEra00(ERFA_DJ00, jd_ut - ERFA_DJ00);

  double earth_h[2][3];
  double earth_b[2][3];
  eraEpv00(t1, t2, earth_h, earth_b);

  double bias[3][3];
  double precession[3][3];
  double bias_precession[3][3];
  eraBp06(ERFA_DJ00, 0, bias, precession, bias_precession);

  double sun_barycentric[2][3];
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) sun_barycentric[k][i] = earth_b[k][i] - earth_h[k][i];
  }

  // Light time: Neptune where its light left it, seen from the Earth now.
  double tau_days = 0;
  Vec from_earth{};
  Vec heliocentric{};
  for (int pass = 0; pass < light_time_passes; ++pass) {
    const Vec neptune = neptune_barycentric(t1, t2, tau_days, bias, sun_barycentric, heliocentric);
    for (int i = 0; i < 3; ++i) from_earth.v[i] = neptune.v[i] - earth_b[0][i];
    tau_days = eraPm(from_earth.v) * ERFA_AULT / seconds_per_day;
  }
  NeptunePlace& neptune = sky.neptune;
  double ra_icrs = 0;
  double dec_icrs = 0;
  eraC2s(from_earth.v, &ra_icrs, &dec_icrs);
  neptune.ra_j2000_deg = degrees_of_turn(ra_icrs);
  neptune.dec_j2000_deg = degrees(dec_icrs);
  neptune.distance_au = eraPm(from_earth.v);
  neptune.sun_distance_au = eraPm(heliocentric.v);

  // The celestial-to-intermediate matrix and the star-independent
  // astrometry parameters of a geocentric observer.
  double npb[3][3];
  eraPnm06a(t1, t2, npb);
  double x = 0;
  double y = 0;
  eraBpn2xy(npb, &x, &y);
  const double s = eraS06(t1, t2, x, y);
  eraASTROM astrom;
  eraApci(t1, t2, earth_b, earth_h[0], x, y, s, &astrom);
  sky.equation_of_origins_rad = eraEors(npb, s);

  double ra_cirs = 0;
  double dec_cirs = 0;
  eraAtciqz(ra_icrs, dec_icrs, &astrom, &ra_cirs, &dec_cirs);
  neptune.ra_cirs_rad = eraAnp(ra_cirs);
  neptune.dec_cirs_rad = dec_cirs;
  neptune.ra_apparent_deg = degrees_of_turn(ra_cirs - sky.equation_of_origins_rad);
  neptune.dec_apparent_deg = degrees(dec_cirs);

  // The Sun: its direction from the Earth, aberrated and turned into CIRS.
  // Not through eraAtciqz, which would bend the Sun's light by the Sun.
  double sun_natural[3];
  double sun_distance = 0;
  double sun_vector[3];
  for (int i = 0; i < 3; ++i) sun_vector[i] = (earth_b[0][i] - earth_h[0][i]) - earth_b[0][i];
  eraPn(sun_vector, &sun_distance, sun_natural);
  double sun_proper[3];
  eraAb(sun_natural, astrom.v, astrom.em, astrom.bm1, sun_proper);
  double sun_cirs[3];
  eraRxp(astrom.bpn, sun_proper, sun_cirs);
  SunPlace& sun = sky.sun;
  double sun_ra = 0;
  double sun_dec = 0;
  eraC2s(sun_cirs, &sun_ra, &sun_dec);
  sun.ra_cirs_rad = eraAnp(sun_ra);
  sun.dec_cirs_rad = sun_dec;
  sun.ra_apparent_deg = degrees_of_turn(sun_ra - sky.equation_of_origins_rad);
  sun.dec_apparent_deg = degrees(sun_dec);
  sun.distance_au = sun_distance;

  neptune.elongation_deg = degrees(
      eraSeps(neptune.ra_cirs_rad, neptune.dec_cirs_rad, sun.ra_cirs_rad, sun.dec_cirs_rad));
  neptune.magnitude_v =
      neptune_magnitude(decimal_year_of(jd_ut), neptune.sun_distance_au, neptune.distance_au);
  neptune.diameter_arcsec = neptune_diameter_arcsec(neptune.distance_au);
  return sky;
}

}  // namespace trident
