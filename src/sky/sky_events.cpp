#include "sky/sky_events.hpp"

#include <cmath>
#include <vector>

namespace trident {

namespace {

constexpr double nautical_deg = -12;
constexpr double astronomical_deg = -18;
constexpr double degrees_per_radian = 57.29577951308232;
// The Sun moves among the stars by at most 1.02° a day, Neptune by at most
// 0.04° (at opposition, retrograde); each rounded up, with their diurnal
// parallax (8.8″ and 0.3″) far inside the margin.
constexpr double sun_motion_deg_per_day = 1.5;
constexpr double neptune_motion_deg_per_day = 0.5;
// The hour angle grows at the Earth's rotation rate less the body's own
// motion in right ascension: under 361.5° a day.
constexpr double hour_angle_rate_deg_per_day = 361.5;

std::optional<double> first_of(const std::vector<LevelCrossing>& crossings, Crossing sense) {
  for (const LevelCrossing& crossing : crossings) {
    if (crossing.sense == sense) return crossing.jd;
  }
  return std::nullopt;
}

}  // namespace

double sun_altitude_rate(const Site& site) {
  return altitude_rate_bound(site.latitude_deg, sun_motion_deg_per_day);
}

double neptune_altitude_rate(const Site& site) {
  return altitude_rate_bound(site.latitude_deg, neptune_motion_deg_per_day);
}

double local_noon_jd(double jd_midnight, const Site& site) {
  return jd_midnight + 0.5 - site.longitude_deg / 360;
}

NightEvents night_events(const SkyTrack& track, const Site& site, double jd_start) {
  NightEvents night;
  night.jd_start = jd_start;
  night.jd_end = jd_start + 1;
  const TimeFunction sun_altitude = [&](double jd) {
    return sun_horizon(track.at(jd), site).altitude_deg;
  };
  const auto sun =
      level_crossings(sun_altitude, {sunset_altitude_deg, nautical_deg, astronomical_deg},
                      night.jd_start, night.jd_end, sun_altitude_rate(site));
  night.sunset = first_of(sun[0], Crossing::downward);
  night.nautical_dusk = first_of(sun[1], Crossing::downward);
  night.astronomical_dusk = first_of(sun[2], Crossing::downward);
  night.astronomical_dawn = first_of(sun[2], Crossing::upward);
  night.nautical_dawn = first_of(sun[1], Crossing::upward);
  night.sunrise = first_of(sun[0], Crossing::upward);

  const TimeFunction neptune_altitude = [&](double jd) {
    return neptune_horizon(track.at(jd), site).altitude_deg;
  };
  const auto neptune = level_crossings(neptune_altitude, {neptune_horizon_deg}, night.jd_start,
                                       night.jd_end, neptune_altitude_rate(site));
  night.neptune_rise = first_of(neptune[0], Crossing::upward);
  night.neptune_set = first_of(neptune[0], Crossing::downward);
  // Upper culmination: the sine of the hour angle rises through 0 as the
  // hour angle passes 0 going west (it sinks through 0 at lower
  // culmination). The sine, in degrees' measure, changes no faster than the
  // hour angle.
  const TimeFunction hour_angle_sine = [&](double jd) {
    return degrees_per_radian *
           std::sin(neptune_horizon(track.at(jd), site).hour_angle_deg / degrees_per_radian);
  };
  night.neptune_transit = first_crossing(hour_angle_sine, night.jd_start, night.jd_end,
                                         Crossing::upward, hour_angle_rate_deg_per_day);
  if (night.neptune_transit) {
    night.transit_altitude_deg =
        neptune_horizon(track.at(*night.neptune_transit), site).apparent_altitude_deg;
  }
  return night;
}

}  // namespace trident
