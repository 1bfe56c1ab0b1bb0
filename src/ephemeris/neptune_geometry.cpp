#include "ephemeris/neptune_geometry.hpp"

#include <cmath>

#include "ephemeris/planet_elements.hpp"
#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"

namespace trident {

namespace {
// 5 / ln 10 to ten digits: five magnitudes per decade of r Δ.
constexpr double magnitudes_per_log_distance = 2.171472409;

double length(const Vec3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

EarthInPoleFrame earth_in_pole_frame(const Vec3& geo_equatorial) {
  return earth_in_pole_frame(geo_equatorial, pole_matrix(pole_ra, pole_dec));
}

EarthInPoleFrame earth_in_pole_frame(const Vec3& geo_equatorial, const Mat3& pole) {
  const Vec3 earth_from_neptune{-geo_equatorial.x, -geo_equatorial.y, -geo_equatorial.z};
  const Vec3 q = rotate_vector(pole, earth_from_neptune);

  EarthInPoleFrame result;
  // The Earth could lie on the pole's axis only far outside the present era;
  // there the two-argument form gives ±π/2 instead of dividing by zero.
  const double equatorial_part = std::sqrt(q.x * q.x + q.y * q.y);
  result.earth_lat_pf =
      equatorial_part != 0 ? std::atan(q.z / equatorial_part) : std::atan2(q.z, equatorial_part);
  result.earth_lon_pf = to_polar(q.x, q.y).angle;
  result.north_in_pole_frame = rotate_vector(pole, Vec3{0, 0, 1});
  return result;
}

double magnitude_term(double helio_distance, double geo_distance) {
  return magnitudes_per_log_distance * std::log(helio_distance * geo_distance);
}

double pole_position_angle(const Mat3& sky, const Vec3& north_in_pole_frame) {
  // Celestial north on the sky; its sky-frame z goes first, so the angle is
  // the one that turns north straight up in the drawing plane.
  const Vec3 north_on_sky = rotate_vector(sky, north_in_pole_frame);
  return to_polar(north_on_sky.z, north_on_sky.y).angle;
}

NeptuneGeometry neptune_ephemeris(double t_now) {
  const PlanetPositions planets = planet_positions(t_now);
  const Vec3& earth = planets.helio_pos[planet_earth];
  const Vec3& neptune = planets.helio_pos[planet_neptune];
  const Vec3 earth_to_neptune{neptune.x - earth.x, neptune.y - earth.y, neptune.z - earth.z};

  NeptuneGeometry result;
  const PlaneXY equatorial = ecliptic_to_equatorial(earth_to_neptune.y, earth_to_neptune.z);
  result.geo_equatorial = Vec3{earth_to_neptune.x, equatorial.x, equatorial.y};
  result.geo_distance = length(result.geo_equatorial);

  const EarthInPoleFrame earth_pf = earth_in_pole_frame(result.geo_equatorial);
  result.earth_lat_pf = earth_pf.earth_lat_pf;
  result.earth_lon_pf = earth_pf.earth_lon_pf;
  result.north_in_pole_frame = earth_pf.north_in_pole_frame;

  result.helio_distance = length(neptune);
  result.distance_mag_term = magnitude_term(result.helio_distance, result.geo_distance);

  result.pole_position_angle_rad = pole_position_angle(
      sky_matrix(result.earth_lon_pf, result.earth_lat_pf), result.north_in_pole_frame);
  return result;
}

}  // namespace trident
