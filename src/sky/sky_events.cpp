#include "sky/sky_events.hpp"

#include <cmath>

namespace trident {

namespace {

constexpr double scan_days = 5.0 / 1440;
constexpr double resolution_days = 0.1 / 86400;
constexpr double nautical_deg = -12;
constexpr double astronomical_deg = -18;

}  // namespace

std::optional<double> first_crossing(const std::function<double(double)>& f, double jd_from,
                                     double jd_to, Crossing sense) {
  const auto crosses = [&](double before, double after) {
    return sense == Crossing::upward ? (before < 0 && after >= 0) : (before >= 0 && after < 0);
  };
  double low = jd_from;
  double f_low = f(low);
  const int steps = static_cast<int>(std::ceil((jd_to - jd_from) / scan_days));
  for (int i = 1; i <= steps; ++i) {
    const double high = i == steps ? jd_to : jd_from + i * scan_days;
    const double f_high = f(high);
    if (crosses(f_low, f_high)) {
      double a = low;
      double b = high;
      while (b - a > resolution_days) {
        const double middle = 0.5 * (a + b);
        if (crosses(f(a), f(middle))) {
          b = middle;
        } else {
          a = middle;
        }
      }
      return 0.5 * (a + b);
    }
    low = high;
    f_low = f_high;
  }
  return std::nullopt;
}

double local_noon_jd(double jd_midnight, const Site& site) {
  return jd_midnight + 0.5 - site.longitude_deg / 360;
}

NightEvents night_events(const SkyTrack& track, const Site& site, double jd_start) {
  NightEvents night;
  night.jd_start = jd_start;
  night.jd_end = jd_start + 1;
  const auto sun_above = [&](double threshold_deg) {
    return [&track, &site, threshold_deg](double jd) {
      return sun_horizon(track.at(jd), site).altitude_deg - threshold_deg;
    };
  };
  const double from = night.jd_start;
  const double to = night.jd_end;
  night.sunset = first_crossing(sun_above(sunset_altitude_deg), from, to, Crossing::downward);
  night.nautical_dusk = first_crossing(sun_above(nautical_deg), from, to, Crossing::downward);
  night.astronomical_dusk =
      first_crossing(sun_above(astronomical_deg), from, to, Crossing::downward);
  night.astronomical_dawn = first_crossing(sun_above(astronomical_deg), from, to, Crossing::upward);
  night.nautical_dawn = first_crossing(sun_above(nautical_deg), from, to, Crossing::upward);
  night.sunrise = first_crossing(sun_above(sunset_altitude_deg), from, to, Crossing::upward);

  const auto neptune_above = [&](double jd) {
    return neptune_horizon(track.at(jd), site).altitude_deg - neptune_horizon_deg;
  };
  night.neptune_rise = first_crossing(neptune_above, from, to, Crossing::upward);
  night.neptune_set = first_crossing(neptune_above, from, to, Crossing::downward);
  const auto hour_angle = [&](double jd) {
    return neptune_horizon(track.at(jd), site).hour_angle_deg;
  };
  night.neptune_transit = first_crossing(hour_angle, from, to, Crossing::upward);
  if (night.neptune_transit) {
    night.transit_altitude_deg =
        neptune_horizon(track.at(*night.neptune_transit), site).apparent_altitude_deg;
  }
  return night;
}

}  // namespace trident
