#include "sky/sky_events.hpp"

#include <cmath>
#include <vector>

namespace trident {

namespace {

constexpr double scan_days = 5.0 / 1440;
constexpr double resolution_days = 0.1 / 86400;
constexpr double nautical_deg = -12;
constexpr double astronomical_deg = -18;

}  // namespace

namespace {

bool crosses(Crossing sense, double before, double after) {
  return sense == Crossing::upward ? (before < 0 && after >= 0) : (before >= 0 && after < 0);
}

// Bisection of a bracket [a, b] whose ends `f` shows crossing.
double refine(const std::function<double(double)>& f, double a, double b, Crossing sense) {
  double f_a = f(a);
  while (b - a > resolution_days) {
    const double middle = 0.5 * (a + b);
    const double f_middle = f(middle);
    if (crosses(sense, f_a, f_middle)) {
      b = middle;
    } else {
      a = middle;
      f_a = f_middle;
    }
  }
  return 0.5 * (a + b);
}

// A function sampled once on the scan's grid, for several thresholds.
struct Scan {
  std::vector<double> jd;
  std::vector<double> value;
};

Scan scan(const std::function<double(double)>& f, double jd_from, double jd_to) {
  Scan samples;
  const int steps = static_cast<int>(std::ceil((jd_to - jd_from) / scan_days));
  for (int i = 0; i <= steps; ++i) {
    const double jd = i == steps ? jd_to : jd_from + i * scan_days;
    samples.jd.push_back(jd);
    samples.value.push_back(f(jd));
  }
  return samples;
}

std::optional<double> first_crossing_of(const std::function<double(double)>& f, const Scan& samples,
                                        double threshold, Crossing sense) {
  for (std::size_t i = 1; i < samples.jd.size(); ++i) {
    if (crosses(sense, samples.value[i - 1] - threshold, samples.value[i] - threshold)) {
      return refine([&](double jd) { return f(jd) - threshold; }, samples.jd[i - 1], samples.jd[i],
                    sense);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> first_crossing(const std::function<double(double)>& f, double jd_from,
                                     double jd_to, Crossing sense) {
  return first_crossing_of(f, scan(f, jd_from, jd_to), 0, sense);
}

double local_noon_jd(double jd_midnight, const Site& site) {
  return jd_midnight + 0.5 - site.longitude_deg / 360;
}

NightEvents night_events(const SkyTrack& track, const Site& site, double jd_start) {
  NightEvents night;
  night.jd_start = jd_start;
  night.jd_end = jd_start + 1;
  const std::function<double(double)> sun_altitude = [&](double jd) {
    return sun_horizon(track.at(jd), site).altitude_deg;
  };
  const Scan sun = scan(sun_altitude, night.jd_start, night.jd_end);
  const auto sun_event = [&](double threshold, Crossing sense) {
    return first_crossing_of(sun_altitude, sun, threshold, sense);
  };
  night.sunset = sun_event(sunset_altitude_deg, Crossing::downward);
  night.nautical_dusk = sun_event(nautical_deg, Crossing::downward);
  night.astronomical_dusk = sun_event(astronomical_deg, Crossing::downward);
  night.astronomical_dawn = sun_event(astronomical_deg, Crossing::upward);
  night.nautical_dawn = sun_event(nautical_deg, Crossing::upward);
  night.sunrise = sun_event(sunset_altitude_deg, Crossing::upward);

  const std::function<double(double)> neptune_altitude = [&](double jd) {
    return neptune_horizon(track.at(jd), site).altitude_deg;
  };
  const Scan neptune = scan(neptune_altitude, night.jd_start, night.jd_end);
  night.neptune_rise =
      first_crossing_of(neptune_altitude, neptune, neptune_horizon_deg, Crossing::upward);
  night.neptune_set =
      first_crossing_of(neptune_altitude, neptune, neptune_horizon_deg, Crossing::downward);
  // Upper culmination: the hour angle passes 0 going west (its jump from
  // +180° to −180° at lower culmination is a downward step, not taken).
  const std::function<double(double)> hour_angle = [&](double jd) {
    return neptune_horizon(track.at(jd), site).hour_angle_deg;
  };
  night.neptune_transit =
      first_crossing(hour_angle, night.jd_start, night.jd_end, Crossing::upward);
  if (night.neptune_transit) {
    night.transit_altitude_deg =
        neptune_horizon(track.at(*night.neptune_transit), site).apparent_altitude_deg;
  }
  return night;
}

}  // namespace trident
