/*
 * Turns a body's geocentric CIRS direction and distance into its place in an observer's sky. The
 * hour angle, azimuth and parallax-corrected altitude come from one private helper, on which both
 * horizon_place and geometric_altitude_deg rest, so their altitudes agree exactly. Refraction is
 * added afterwards, and airmass takes the altitude so raised. The functions keep no state and may
 * be called in any order.
 */
#include "sky/horizon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace trident {

namespace {

// The Earth's equatorial radius in au: the sine of a body's horizontal
// parallax at 1 au.
constexpr double earth_radius_au = 6378.137e3 / ERFA_DAU;
constexpr double lowest_refracted_deg = -1.0;
constexpr double no_refraction_below_deg = -5.0;

double wrap_180(double degrees) {
  // std::remainder gives [-180, 180] and rounds ties to even, so 540 comes out as -180; the next
  // line folds that end onto 180.
  const double wrapped = std::remainder(degrees, 360.0);
  return wrapped == -180.0 ? 180.0 : wrapped;
}

}  // namespace

double refraction_deg(double altitude_deg) {
  // Held at -1 because the formula's inner division blows up at -5.11.
  const double h = altitude_deg < lowest_refracted_deg ? lowest_refracted_deg : altitude_deg;
  const double arcmin = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R);
  if (altitude_deg >= lowest_refracted_deg) return arcmin / 60;
  // Below the tables: down to none at no_refraction_below_deg.
  if (!(altitude_deg > no_refraction_below_deg)) return 0;
  // The -1 value, about 0.65, scaled linearly: at -3 the factor is 2/4, giving about 0.32.
  return arcmin / 60 * (altitude_deg - no_refraction_below_deg) /
         (lowest_refracted_deg - no_refraction_below_deg);
}

std::optional<double> airmass(double apparent_altitude_deg) {
  const double h = apparent_altitude_deg;
  // Written as a negation so that NaN also yields no airmass.
  if (!(h >= 0)) return std::nullopt;
  // The added term keeps the sine off zero at the horizon: 244/165 is 1.48 degrees there, hence an
  // airmass near 38.7.
  return 1 / std::sin((h + 244 / (165 + 47 * std::pow(h, 1.1))) * ERFA_DD2R);
}

namespace {

struct AltitudeAzimuth {
  double hour_angle = 0;  // radians
  double azimuth = 0;     // radians
  double altitude_deg = 0;
};

AltitudeAzimuth altitude_azimuth(double ra_cirs_rad, double dec_cirs_rad, double distance_au,
                                 double earth_rotation_rad, const Site& site) {
  AltitudeAzimuth place;
  // Left unreduced, since only its sine and cosine matter here; horizon_place wraps it for output.
  place.hour_angle = earth_rotation_rad + site.longitude_deg * ERFA_DD2R - ra_cirs_rad;
  double elevation = 0;
  eraHd2ae(place.hour_angle, dec_cirs_rad, site.latitude_deg * ERFA_DD2R, &place.azimuth,
           &elevation);
  // Diurnal parallax: the observer stands up to one Earth radius nearer the
  // body than the centre is, which lowers it by the horizontal parallax
  // times the cosine of its altitude (8.8″ for the Sun, 0.3″ for Neptune).
  const double radius = earth_radius_au + site.height_m / ERFA_DAU;
  // An infinite distance makes this zero, which moon.cpp uses for places that are already
  // topocentric.
  const double parallax = std::asin(radius / distance_au) * std::cos(elevation);
  place.altitude_deg = (elevation - parallax) * ERFA_DR2D;
  return place;
}

}  // namespace

HorizonPlace horizon_place(double ra_cirs_rad, double dec_cirs_rad, double distance_au,
                           double earth_rotation_rad, const Site& site) {
  const AltitudeAzimuth seen =
      altitude_azimuth(ra_cirs_rad, dec_cirs_rad, distance_au, earth_rotation_rad, site);
  HorizonPlace place;
  place.altitude_deg = seen.altitude_deg;
  // Refraction is looked up by geometric altitude, not by the apparent one being formed.
  place.apparent_altitude_deg = place.altitude_deg + refraction_deg(place.altitude_deg);
  place.azimuth_deg = eraAnp(seen.azimuth) * ERFA_DR2D;
  place.hour_angle_deg = wrap_180(seen.hour_angle * ERFA_DR2D);
  place.parallactic_angle_deg =
      eraHd2pa(seen.hour_angle, dec_cirs_rad, site.latitude_deg * ERFA_DD2R) * ERFA_DR2D;
  return place;
}

double geometric_altitude_deg(double ra_cirs_rad, double dec_cirs_rad, double distance_au,
                              double earth_rotation_rad, const Site& site) {
  return altitude_azimuth(ra_cirs_rad, dec_cirs_rad, distance_au, earth_rotation_rad, site)
      .altitude_deg;
}

HorizonPlace neptune_horizon(const GeocentricSky& sky, const Site& site) {
  return horizon_place(sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad, sky.neptune.distance_au,
                       sky.earth_rotation_rad, site);
}

HorizonPlace sun_horizon(const GeocentricSky& sky, const Site& site) {
  return horizon_place(sky.sun.ra_cirs_rad, sky.sun.dec_cirs_rad, sky.sun.distance_au,
                       sky.earth_rotation_rad, site);
}

double local_sidereal_time_deg(const GeocentricSky& sky, const Site& site) {
  // The sum can leave one turn: 350 degrees at longitude 20 east becomes 10.
  return eraAnp(sky.earth_rotation_rad - sky.equation_of_origins_rad +
                site.longitude_deg * ERFA_DD2R) *
         ERFA_DR2D;
}

}  // namespace trident
