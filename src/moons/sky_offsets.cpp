/*
 * Takes the moons from an instant to offsets on the drawn disk. The time arguments come first,
 * since the position step reads both its day counts and its light time from them. Each equatorial
 * position then passes through the pole frame into the sky frame, is turned in the plane of the
 * sky and is scaled to disk radii. The single-moon and two-moon calls share this one path, so
 * their results agree.
 */
#include "moons/sky_offsets.hpp"

#include "geometry/constants.hpp"
#include "geometry/rotations.hpp"
#include "moons/moon_table.hpp"
#include "moons/nereid.hpp"
#include "moons/triton.hpp"
#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// The epochs of the two theories' day counts.
constexpr double triton_epoch_jd = 2433282.5;
constexpr double nereid_epoch_jd = 2433680.5;

}  // namespace

MoonTimes moon_time_arguments(double t_now) {
  return moon_time_arguments(t_now, 0);
}

MoonTimes moon_time_arguments(double t_now, double light_time_days) {
  MoonTimes times;
  times.jd_now = jd_of_t(t_now);
  times.light_time_days = light_time_days;
  const double jd_moons = times.jd_now - light_time_days;
  // With T = 0 and no light time, jd_now is 2451545, which gives 18262.5 days here and 17864.5 for
  // Nereid, or about 0.4891 centuries.
  times.triton_days = jd_moons - triton_epoch_jd;
  times.nereid_days = jd_moons - nereid_epoch_jd;
  times.nereid_centuries = times.nereid_days / days_per_century;
  return times;
}

Vec3 moon_position(int moon_index, double t_now, const MoonTimes& times) {
  if (moon_index == moon_triton) {
    // The light time is in days and t_now in centuries, hence the division; 0.1733 days, about 30
    // AU, is 4.7e-6 centuries.
    const double t_pole = t_now - times.light_time_days / days_per_century;
    return triton_position(t_pole, times.triton_days).position;
  }
  // Every index other than moon_triton ends here, so an invalid one gives Nereid.
  return nereid_position(times.nereid_days, times.nereid_centuries).position;
}

MoonSkyFrames moon_sky_frames(const NeptuneGeometry& neptune) {
  return {pole_matrix(pole_ra, pole_dec), sky_matrix(neptune.earth_lon_pf, neptune.earth_lat_pf)};
}

namespace {

SkyOffset offset_in_frames(int moon_index, double t_now, const MoonTimes& times,
                           const NeptuneGeometry& neptune, const MoonSkyFrames& frames,
                           std::int16_t south_up) {
  const Vec3 equatorial = moon_position(moon_index, t_now, times);
  const Vec3 pole_frame = rotate_vector(frames.to_pole_frame, equatorial);
  // Component 0 toward the Earth, 1 to the observer's right, 2 toward the
  // side of Neptune's north pole.
  const Vec3 sky = rotate_vector(frames.to_sky_frame, pole_frame);

  // Turn the sky-frame offset so that celestial north, or south, is up.
  Polar on_plot = to_polar(sky.y, sky.z);
  on_plot.angle = on_plot.angle + neptune.pole_position_angle_rad;
  // A half turn reverses both plot axes, so (3, 4) becomes (−3, −4); depth is unaffected.
  if (south_up == 1) on_plot.angle = on_plot.angle - pi;
  const PlaneXY plot = from_polar(on_plot);
  return {sky.x / disk_radius, plot.x / disk_radius, plot.y / disk_radius};
}

}  // namespace

SkyOffset moon_sky_offset(int moon_index, double t_now, const MoonTimes& times,
                          const NeptuneGeometry& neptune, std::int16_t south_up) {
  return offset_in_frames(moon_index, t_now, times, neptune, moon_sky_frames(neptune), south_up);
}

std::array<SkyOffset, 2> moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune, std::int16_t south_up) {
  return moon_sky_offsets(t_now, times, neptune, moon_sky_frames(neptune), south_up);
}

std::array<SkyOffset, 2> moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune,
                                          const MoonSkyFrames& frames, std::int16_t south_up) {
  std::array<SkyOffset, 2> offsets{};
  for (int moon_index = 0; moon_index < moon_count; ++moon_index) {
    // The array holds two entries, so moon_count must not exceed 2.
    offsets[moon_index] = offset_in_frames(moon_index, t_now, times, neptune, frames, south_up);
  }
  return offsets;
}

}  // namespace trident
