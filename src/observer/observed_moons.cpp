/*
 * Turns an instant into the places of Triton and Nereid around Neptune. observe_instant computes
 * Neptune's geometry first, since the moons' times and offsets depend on it, then scales each
 * offset from disk radii to arc-seconds and derives separation, position angle, side and
 * magnitude. turned_to_j2000 rotates such a finished row to another north, and the two
 * triton_separation functions give that one distance without building a row.
 */
#include "observer/observed_moons.hpp"

#include <cmath>

#include "geometry/constants.hpp"
#include "geometry/vectors.hpp"
#include "moons/moon_table.hpp"
#include "scene/scene.hpp"
#include "time/instant.hpp"

namespace trident {

std::string_view moon_side_text(MoonSide side) {
  switch (side) {
    case MoonSide::in_front:
      return "front";
    case MoonSide::behind:
      return "behind";
    case MoonSide::hidden:
      return "hidden";
  }
  return "front";
}

MoonSide moon_side(const SkyOffset& offset) {
  // Written as a negated test so that a depth of 0, or NaN, lands in front.
  if (!(offset.depth < 0)) return MoonSide::in_front;
  const double across = offset.sky_x;
  // Scaling y turns the disk's ellipse into a unit circle: 0.6 across and 0.7 after scaling give
  // 0.85, hidden; 0.6 and 0.9 give 1.17, behind.
  const double along_axis = offset.sky_y * polar_ratio;
  if (across * across + along_axis * along_axis <= 1) return MoonSide::hidden;
  return MoonSide::behind;
}

double angle_degrees(double radians) {
  const double degrees = radians / deg_to_rad;
  // two_pi / deg_to_rad rounds to 360, so the last ulps of a turn are the
  // start of the next.
  return degrees >= 360 ? degrees - 360 : degrees;
}

EphemerisRow observe_instant(double t_now, bool light_time) {
  EphemerisRow row;
  row.t_now = t_now;
  row.neptune = neptune_ephemeris(t_now);
  row.pole_position_angle_deg = angle_degrees(row.neptune.pole_position_angle_rad);
  // The moons' instants as the view's scene takes them; north up, the plot's
  // right is west and its top is north.
  row.times = scene_moon_times(t_now, row.neptune, light_time);
  std::array<SkyOffset, moon_count> offsets{};
  if (light_time) {
    // The last argument, 0, keeps north up, which the signs of east and north below rely on.
    const TelescopeMoons telescope = telescope_moon_sky_offsets(t_now, row.times, row.neptune, 0);
    offsets = telescope.offsets;
    row.nereid_theory = telescope.nereid_theory;
  } else {
    offsets = moon_sky_offsets(t_now, row.times, row.neptune, 0);
  }
  for (int m = 0; m < moon_count; ++m) {
    ObservedMoon& moon = row.moons[m];
    moon.offset = offsets[m];
    // Disk radii to plot units (arc-seconds at 1 AU) to arc-seconds at Neptune's distance.
    moon.east = -offsets[m].sky_x * disk_radius / row.neptune.geo_distance;
    moon.north = offsets[m].sky_y * disk_radius / row.neptune.geo_distance;
    // Measured from north toward east, as the pole's position angle is.
    const Polar on_sky = to_polar(moon.north, moon.east);
    moon.separation = on_sky.radius;
    moon.position_angle = angle_degrees(on_sky.angle);
    moon.side = moon_side(offsets[m]);
    moon.magnitude = moon_magnitude(m, row.neptune);
  }
  return row;
}

// Expects a row straight from observe_instant: turning a row twice would rotate the offsets twice
// but the pole's angle once.
EphemerisRow turned_to_j2000(const EphemerisRow& row) {
  EphemerisRow turned = row;
  const double angle = pole_of_date_angle_at(row.neptune, row.times.jd_now);
  // The sum can pass a full turn, 350 plus 15 degrees say, and angle_degrees needs it brought back
  // to 5.
  turned.pole_position_angle_deg =
      angle_degrees(normalize_angle(row.neptune.pole_position_angle_rad + angle));
  for (ObservedMoon& moon : turned.moons) {
    const PlaneXY j2000 = offsets_to_j2000(moon.east, moon.north, angle);
    moon.east = j2000.x;
    moon.north = j2000.y;
    // sky_x grows westward, so it is negated to east for the turn and back afterwards.
    const PlaneXY plot = offsets_to_j2000(-moon.offset.sky_x, moon.offset.sky_y, angle);
    moon.offset.sky_x = -plot.x;
    moon.offset.sky_y = plot.y;
    moon.position_angle = angle_degrees(to_polar(moon.north, moon.east).angle);
  }
  return turned;
}

double triton_separation(double t_now, bool light_time) {
  const NeptuneGeometry neptune = neptune_ephemeris(t_now);
  const MoonTimes times = scene_moon_times(t_now, neptune, light_time);
  const SkyOffset offset = light_time ? telescope_triton_sky_offset(t_now, times, neptune, 0)
                                      : moon_sky_offset(moon_triton, t_now, times, neptune, 0);
  // The same operations in the same order as in observe_instant, which keeps the two results equal
  // to the last bit.
  const double east = -offset.sky_x * disk_radius / neptune.geo_distance;
  const double north = offset.sky_y * disk_radius / neptune.geo_distance;
  return to_polar(north, east).radius;
}

double triton_separation(double t_now, const NeptuneSightTrack& track) {
  const double jd = jd_of_t(t_now);
  const FittedMoonSight sight = fitted_triton_sight(jd, track.at(jd));
  return std::hypot(sight.east_arcsec, sight.north_arcsec);
}

}  // namespace trident
