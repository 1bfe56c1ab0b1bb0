#include "observer/tonight.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "observer/observer_instant.hpp"
#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr double scan_days = 5.0 / 1440;
constexpr double triton_scan_days = 10.0 / 1440;
constexpr double one_minute_days = 1.0 / 1440;
constexpr double one_second_days = 1.0 / seconds_per_day;
// Closer than this to the Sun, a night without a window is put down to the
// conjunction: Neptune is then up only in daylight and twilight.
constexpr double conjunction_deg = 30;

TritonAt triton_at(double jd, bool light_time) {
  const EphemerisRow row = observe_instant(t_of_jd(jd), light_time);
  return {jd, row.moons[0].separation, row.moons[0].position_angle};
}

std::string degrees_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f°", value);
  // -0.04° is written 0.0°: a minus sign on a zero says nothing.
  if (std::string_view(buffer) == "-0.0°") return "0.0°";
  return buffer;
}

// The instant of greatest separation in [begin, end], to the minute:
// samples every ten minutes, then a ternary search about the best sample.
TritonAt farthest_triton(double begin, double end, bool light_time) {
  TritonAt best = triton_at(begin, light_time);
  for (double jd = begin + triton_scan_days;; jd += triton_scan_days) {
    const double at = jd < end ? jd : end;
    const TritonAt here = triton_at(at, light_time);
    if (here.separation_arcsec > best.separation_arcsec) best = here;
    if (at >= end) break;
  }
  double low = std::max(begin, best.jd - triton_scan_days);
  double high = std::min(end, best.jd + triton_scan_days);
  while (high - low > one_second_days) {
    const double left = low + (high - low) / 3;
    const double right = high - (high - low) / 3;
    if (triton_at(left, light_time).separation_arcsec <
        triton_at(right, light_time).separation_arcsec) {
      low = left;
    } else {
      high = right;
    }
  }
  // To the whole minute, inside the window.
  double minute = std::round(0.5 * (low + high) / one_minute_days) * one_minute_days;
  if (minute < begin) minute += one_minute_days;
  if (minute > end) minute -= one_minute_days;
  if (minute < begin) minute = begin;
  return triton_at(minute, light_time);
}

}  // namespace

double night_noon_containing(double jd_ut, const Site& site) {
  const double noon_offset = 0.5 - site.longitude_deg / 360;
  const double midnight = std::floor(jd_ut - noon_offset - 0.5) + 0.5;
  return midnight + noon_offset;
}

ObservingNight plan_night(const SkyTrack& track, const Site& site, double jd_noon,
                          const NightRules& rules) {
  ObservingNight night;
  night.jd_date = jd_noon - 0.5 + site.longitude_deg / 360;
  night.date = instant_label(night.jd_date).date;
  night.events = night_events(track, site, jd_noon);

  // Observable: Neptune high enough and the Sun low enough. The lesser
  // margin of the two is positive exactly inside a window.
  const std::function<double(double)> margin = [&](double jd) {
    const GeocentricSky sky = track.at(jd);
    const double neptune =
        neptune_horizon(sky, site).apparent_altitude_deg - rules.min_altitude_deg;
    const double sun = rules.sun_limit_deg - sun_horizon(sky, site).altitude_deg;
    return std::min(neptune, sun);
  };
  double highest_neptune = -90;
  double lowest_sun = 90;
  double elongation = 180;
  const double from = jd_noon;
  const double to = jd_noon + 1;
  bool is_open = false;
  double open = 0;
  double before = 0;
  double jd_before = from;
  const int steps = static_cast<int>(std::ceil((to - from) / scan_days));
  for (int i = 0; i <= steps; ++i) {
    const double jd = i == steps ? to : from + i * scan_days;
    const GeocentricSky sky = track.at(jd);
    const double neptune_alt = neptune_horizon(sky, site).apparent_altitude_deg;
    const double sun_alt = sun_horizon(sky, site).altitude_deg;
    highest_neptune = std::max(highest_neptune, neptune_alt);
    lowest_sun = std::min(lowest_sun, sun_alt);
    elongation = std::min(elongation, sky.neptune.elongation_deg);
    const double now =
        std::min(neptune_alt - rules.min_altitude_deg, rules.sun_limit_deg - sun_alt);
    if (i == 0) {
      is_open = now >= 0;
      open = from;
    } else if (!is_open && before < 0 && now >= 0) {
      is_open = true;
      open = first_crossing(margin, jd_before, jd, Crossing::upward).value_or(jd);
    } else if (is_open && before >= 0 && now < 0) {
      const std::optional<double> close = first_crossing(margin, jd_before, jd, Crossing::downward);
      night.windows.push_back({open, close.value_or(jd), {}, {}, {}, std::nullopt});
      is_open = false;
    }
    before = now;
    jd_before = jd;
  }
  if (is_open) night.windows.push_back({open, to, {}, {}, {}, std::nullopt});
  night.sun_lowest_deg = lowest_sun;
  add_night_moon(night, track, site, jd_noon, rules.moon_free);

  for (ObservingWindow& window : night.windows) {
    window.triton_begin = triton_at(window.jd_begin, rules.light_time);
    window.triton_end = triton_at(window.jd_end, rules.light_time);
    window.triton_farthest = farthest_triton(window.jd_begin, window.jd_end, rules.light_time);
    find_elongations(t_of_jd(window.jd_begin), t_of_jd(window.jd_end), rules.light_time,
                     [&](const Elongation& found) {
                       window.greatest_elongation = found;
                       return false;
                     });
  }
  if (night.windows.empty() && night.no_window_reason.empty()) {
    const std::string sun_limit = degrees_text(rules.sun_limit_deg);
    const std::string min_altitude = degrees_text(rules.min_altitude_deg);
    if (lowest_sun > rules.sun_limit_deg) {
      night.no_window_reason = "no darkness: the Sun stays above " + sun_limit + " (lowest " +
                               degrees_text(lowest_sun) + ")";
    } else if (highest_neptune < rules.min_altitude_deg) {
      night.no_window_reason = "Neptune stays below " + min_altitude + " (highest " +
                               degrees_text(highest_neptune) + ")";
    } else if (elongation < conjunction_deg) {
      night.no_window_reason = "Neptune is near conjunction (" + degrees_text(elongation) +
                               " from the Sun): above " + min_altitude +
                               " only while the Sun is above " + sun_limit;
    } else {
      night.no_window_reason =
          "Neptune is above " + min_altitude + " only while the Sun is above " + sun_limit;
    }
  }
  return night;
}

}  // namespace trident
