#pragma once
// Field stars beside Neptune as the Earth's centre sees them at an instant:
// each star carried from its J2000.0 catalogue place to the instant's epoch
// by its space motion (proper motion and parallax, ERFA's eraPmsafe), then
// through the same apparent-place chain as Neptune's (annual parallax, light
// deflection, annual aberration, frame bias and precession-nutation into the
// celestial intermediate system, eraApci13 and eraAtciq), and measured from
// Neptune's apparent centre on the tangent plane.
//
// Offsets are toward the true pole of date; at 30′ from Neptune they are
// within 0.1″ of offsets toward the mean pole of date, which the moons'
// offsets use.

#include <cstdint>
#include <vector>

#include "sky/apparent_place.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {

struct StarPlace {
  std::uint32_t star = 0;   // index into StarCatalogue::stars
  double ra_epoch_deg = 0;  // ICRS at the instant's epoch (space motion applied), [0, 360)
  double dec_epoch_deg = 0;
  double ra_cirs_rad = 0;  // apparent, celestial intermediate system, [0, 2π)
  double dec_cirs_rad = 0;
  // Offsets on the plane tangent to the sky at Neptune's centre (standard
  // coordinates), arc-seconds: for stars within a few degrees of it.
  double east = 0;            // positive toward the east
  double north = 0;           // positive toward the north
  double separation = 0;      // arc-seconds from Neptune's centre along the great circle
  double position_angle = 0;  // degrees from north through east, [0, 360)
};

// The star's place at the instant of `sky` (geocentric_sky(jd_ut)), measured
// from the Neptune of `sky`.
StarPlace star_place(const StarCatalogue& catalogue, std::uint32_t star, const GeocentricSky& sky);

// The stars within `radius_arcsec` of Neptune's apparent centre at the
// instant of `sky`, by their places then, nearest first. Stars brighter
// than `faintest_magnitude` only.
std::vector<StarPlace> stars_near_neptune(const StarCatalogue& catalogue, const GeocentricSky& sky,
                                          double radius_arcsec, double faintest_magnitude);

}  // namespace trident
