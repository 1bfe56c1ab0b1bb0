#include "moons/telescope_moons.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "moons/moon_table.hpp"
#include "moons/nereid_fitted.hpp"
#include "sky/neptune_sight.hpp"

namespace trident {

namespace {

constexpr double au_km = 149597870.7;
constexpr double arcsec_per_radian = 648000 / full_precision_pi;
// One plot unit is one arc-second seen from 1 AU.
constexpr double km_per_plot_unit = au_km / arcsec_per_radian;

double dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const Vec3& v) {
  return std::sqrt(dot(v, v));
}

}  // namespace

PlaneXY offsets_to_j2000(double east, double north, double pole_of_date_angle) {
  const double c = std::cos(pole_of_date_angle);
  const double s = std::sin(pole_of_date_angle);
  return {east * c + north * s, north * c - east * s};
}

PlaneXY offsets_to_date(double east, double north, double pole_of_date_angle) {
  return offsets_to_j2000(east, north, -pole_of_date_angle);
}

FittedNereidSight fitted_nereid_sight(double jd) {
  const NeptuneSight sight = neptune_sight(jd);
  const Vec3 nereid_km = nereid_fitted_position(jd - sight.light_time_days);
  const Vec3 neptune{sight.astrometric_au.x * au_km, sight.astrometric_au.y * au_km,
                     sight.astrometric_au.z * au_km};
  const Vec3 moon{neptune.x + nereid_km.x, neptune.y + nereid_km.y, neptune.z + nereid_km.z};

  // The tangent plane at Neptune's centre: toward the Earth's line of
  // sight, east (increasing right ascension) and north.
  const double neptune_km = length(neptune);
  const Vec3 sight_line{neptune.x / neptune_km, neptune.y / neptune_km, neptune.z / neptune_km};
  const double across = std::hypot(sight_line.x, sight_line.y);
  const Vec3 east{-sight_line.y / across, sight_line.x / across, 0};
  const Vec3 north{-sight_line.z * east.y, sight_line.z * east.x,
                   sight_line.x * east.y - sight_line.y * east.x};

  // Standard coordinates: the moon's own direction, not its offset over
  // Neptune's distance, since Nereid may be 0.2 % nearer or farther.
  const double along = dot(moon, sight_line);
  FittedNereidSight result;
  result.east_arcsec = dot(moon, east) / along * arcsec_per_radian;
  result.north_arcsec = dot(moon, north) / along * arcsec_per_radian;
  result.depth_km = neptune_km - length(moon);
  return result;
}

double pole_of_date_angle_at(const NeptuneGeometry& neptune, double jd) {
  return pole_of_date_angle(mean_of_date_to_j2000(neptune.geo_equatorial, jd), jd);
}

TelescopeMoons telescope_moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune, std::int16_t south_up) {
  TelescopeMoons moons;
  moons.offsets = moon_sky_offsets(t_now, times, neptune, south_up);
  if (!in_nereid_fitted_span(times.jd_now)) {
    moons.nereid_theory = NereidTheory::view;
    return moons;
  }
  const FittedNereidSight sight = fitted_nereid_sight(times.jd_now);
  const PlaneXY of_date = offsets_to_date(sight.east_arcsec, sight.north_arcsec,
                                          pole_of_date_angle_at(neptune, times.jd_now));
  // Arc-seconds to radii of the disk drawn at neptune.geo_distance; north
  // up the plot's right is west, south up it is east.
  const double radii_per_arcsec = neptune.geo_distance / disk_radius;
  const double flip = south_up == 1 ? -1.0 : 1.0;
  SkyOffset& nereid = moons.offsets[moon_nereid];
  nereid.depth = sight.depth_km / km_per_plot_unit / disk_radius;
  nereid.sky_x = -flip * of_date.x * radii_per_arcsec;
  nereid.sky_y = flip * of_date.y * radii_per_arcsec;
  return moons;
}

}  // namespace trident
