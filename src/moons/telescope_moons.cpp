#include "moons/telescope_moons.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "moons/moon_table.hpp"
#include "moons/nereid_fitted.hpp"
#include "moons/triton_fitted.hpp"
#include "sky/delta_t.hpp"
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

namespace {

// A moon `moon_km` from Neptune's centre (J2000 equator) seen from the
// Earth's centre, Neptune as `sight` places it.
FittedMoonSight moon_seen(const NeptuneSight& sight, const Vec3& moon_km) {
  const Vec3 neptune{sight.astrometric_au.x * au_km, sight.astrometric_au.y * au_km,
                     sight.astrometric_au.z * au_km};
  const Vec3 moon{neptune.x + moon_km.x, neptune.y + moon_km.y, neptune.z + moon_km.z};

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
  FittedMoonSight result;
  result.east_arcsec = dot(moon, east) / along * arcsec_per_radian;
  result.north_arcsec = dot(moon, north) / along * arcsec_per_radian;
  result.depth_km = neptune_km - length(moon);
  return result;
}

FittedMoonSight nereid_seen(const NeptuneSight& sight, double jd) {
  return moon_seen(sight, nereid_fitted_position(jd - sight.light_time_days));
}

FittedMoonSight triton_seen(const NeptuneSight& sight, double jd) {
  return moon_seen(sight, triton_fitted_position(tt_of_ut(jd) - sight.light_time_days));
}

}  // namespace

FittedMoonSight fitted_nereid_sight(double jd) {
  return nereid_seen(neptune_sight(jd), jd);
}

FittedMoonSight fitted_triton_sight(double jd) {
  return triton_seen(neptune_sight(jd), jd);
}

FittedMoonSight fitted_triton_sight(double jd, const NeptuneSight& neptune) {
  return triton_seen(neptune, jd);
}

double pole_of_date_angle_at(const NeptuneGeometry& neptune, double jd) {
  // One precession matrix for both turns: it is the costliest step here.
  const Mat3 to_date = j2000_to_mean_of_date(jd);
  return pole_of_date_angle(mean_of_date_to_j2000(neptune.geo_equatorial, to_date), to_date);
}

namespace {

// A fitted moon's sight as an offset toward the pole of date at
// `pole_angle`, in radii of the disk drawn at neptune.geo_distance; north up
// the plot's right is west, south up it is east.
SkyOffset fitted_offset(const FittedMoonSight& seen, double pole_angle,
                        const NeptuneGeometry& neptune, std::int16_t south_up) {
  const PlaneXY of_date = offsets_to_date(seen.east_arcsec, seen.north_arcsec, pole_angle);
  const double radii_per_arcsec = neptune.geo_distance / disk_radius;
  const double flip = south_up == 1 ? -1.0 : 1.0;
  return {seen.depth_km / km_per_plot_unit / disk_radius, -flip * of_date.x * radii_per_arcsec,
          flip * of_date.y * radii_per_arcsec};
}

}  // namespace

TelescopeMoons telescope_moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune, std::int16_t south_up) {
  TelescopeMoons moons;
  const double jd = times.jd_now;
  const bool triton_fitted = in_triton_fitted_span(jd);
  const bool nereid_fitted = in_nereid_fitted_span(jd);
  if (!triton_fitted) {
    moons.triton_theory = TritonTheory::view;
    moons.offsets[moon_triton] = moon_sky_offset(moon_triton, t_now, times, neptune, south_up);
  }
  if (!nereid_fitted) {
    moons.nereid_theory = NereidTheory::view;
    moons.offsets[moon_nereid] = moon_sky_offset(moon_nereid, t_now, times, neptune, south_up);
  }
  if (!triton_fitted && !nereid_fitted) return moons;

  // One sight of Neptune for both moons.
  const NeptuneSight sight = neptune_sight(jd);
  const double pole_angle = pole_of_date_angle_at(neptune, jd);
  if (triton_fitted) {
    moons.offsets[moon_triton] =
        fitted_offset(triton_seen(sight, jd), pole_angle, neptune, south_up);
  }
  if (nereid_fitted) {
    moons.offsets[moon_nereid] =
        fitted_offset(nereid_seen(sight, jd), pole_angle, neptune, south_up);
  }
  return moons;
}

SkyOffset telescope_triton_sky_offset(double t_now, const MoonTimes& times,
                                      const NeptuneGeometry& neptune, std::int16_t south_up) {
  const double jd = times.jd_now;
  if (!in_triton_fitted_span(jd)) {
    return moon_sky_offset(moon_triton, t_now, times, neptune, south_up);
  }
  return fitted_offset(fitted_triton_sight(jd), pole_of_date_angle_at(neptune, jd), neptune,
                       south_up);
}

}  // namespace trident
