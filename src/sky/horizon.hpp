#pragma once
// An observer's sky at a place on the Earth: hour angle, altitude and
// azimuth, refraction, airmass, parallactic angle and sidereal time, from a
// body's CIRS place and the Earth rotation angle (ERFA's eraHd2ae and
// eraHd2pa). Polar motion (under 0.5″) is left out.

#include <optional>

#include "sky/apparent_place.hpp"

namespace trident {

// A place on the Earth: geodetic latitude and longitude (east positive),
// height above the ellipsoid. The horizon is the astronomical one: the
// height moves only the parallax, not the dip of the horizon.
struct Site {
  double latitude_deg = 0;   // [-90, 90]
  double longitude_deg = 0;  // east positive, [-180, 360]
  double height_m = 0;
};

struct HorizonPlace {
  double altitude_deg = 0;           // topocentric, geometric (no refraction)
  double apparent_altitude_deg = 0;  // with refraction for standard air, as the eye sees it
  double azimuth_deg = 0;            // from north through east, [0, 360)
  double hour_angle_deg = 0;         // west of the meridian positive, (-180, 180]
  double parallactic_angle_deg = 0;  // of the zenith from north through east at the body
};

// A body at CIRS `ra_cirs_rad`, `dec_cirs_rad` and `distance_au` (for its
// diurnal parallax), at Earth rotation angle `earth_rotation_rad`.
HorizonPlace horizon_place(double ra_cirs_rad, double dec_cirs_rad, double distance_au,
                           double earth_rotation_rad, const Site& site);

HorizonPlace neptune_horizon(const GeocentricSky& sky, const Site& site);
HorizonPlace sun_horizon(const GeocentricSky& sky, const Site& site);

// The geometric altitude alone, degrees, that of horizon_place bit for bit,
// for the scans of a night that ask for it many times.
double geometric_altitude_deg(double ra_cirs_rad, double dec_cirs_rad, double distance_au,
                              double earth_rotation_rad, const Site& site);

// Local apparent sidereal time, degrees [0, 360): the Earth rotation angle
// minus the equation of the origins, plus the east longitude.
double local_sidereal_time_deg(const GeocentricSky& sky, const Site& site);

// Refraction in degrees at a geometric altitude, for air at 1010 hPa and
// 10 °C: Sæmundsson (1986), Sky & Telescope 72, 70; 34′ at an apparent
// altitude of 0° and within 0.1′ of the tables above it. No tables go
// below −1° of geometric altitude, where a body is out of sight anyway:
// from there the refraction falls off in a straight line to none at −5°,
// so that a body well below the horizon is given its geometric altitude
// (before, the −1° value, 0.7°, was added at every lower altitude).
double refraction_deg(double altitude_deg);

// Airmass at an apparent altitude: Pickering (2002), DIO 12, 1; 1 at the
// zenith, about 38 at the horizon. None below the horizon.
std::optional<double> airmass(double apparent_altitude_deg);

// Neptune's centre at rise or set: 34′ of refraction lift it into sight at a
// geometric altitude of −34′.
inline constexpr double neptune_horizon_deg = -34.0 / 60;
// The Sun's upper limb on the horizon: 34′ of refraction and 16′ of radius.
inline constexpr double sunset_altitude_deg = -50.0 / 60;

}  // namespace trident
