#include "observer/tonight.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

#include "moons/triton_fitted.hpp"
#include "observer/observed_moons.hpp"
#include "observer/observer_instant.hpp"
#include "sky/neptune_sight.hpp"
#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr double triton_scan_days = 10.0 / 1440;
constexpr double one_minute_days = 1.0 / 1440;
constexpr double one_second_days = 1.0 / seconds_per_day;
// Closer than this to the Sun, a night without a window is put down to the
// conjunction: Neptune is then up only in daylight and twilight.
constexpr double conjunction_deg = 30;
// The Sun's lowest and Neptune's highest altitude of a night are found to
// this, degrees: well inside the tenth that they are written to.
constexpr double extreme_tolerance_deg = 0.005;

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

// Triton's separation at the instants of a window, to be compared: quick
// where Triton is from its fitted theory one light-time earlier (Neptune's
// sight from a track of the window), and taken exactly where two quick ones
// lie too close to tell which is greater, so that every comparison comes
// out as between the exact separations.
class WindowSeparation {
 public:
  // `shared`, when given and covering the window, is the sight track to read.
  WindowSeparation(double begin, double end, bool light_time, const NeptuneSightTrack* shared)
      : light_time_(light_time) {
    if (light_time && in_triton_fitted_span(begin) && in_triton_fitted_span(end)) {
      if (shared && shared->covers(begin) && shared->covers(end)) {
        sight_ = shared;
      } else {
        own_.emplace(begin, end);
        sight_ = &*own_;
      }
    }
  }

  double quick(double jd) const {
    if (!sight_) return exact(jd);
    return triton_separation(t_of_jd(jd), *sight_);
  }

  // Whether the separation at jd_a (quick_a) is less than at jd_b (quick_b).
  bool less(double jd_a, double quick_a, double jd_b, double quick_b) const {
    if (sight_ && !(std::fabs(quick_a - quick_b) > 2 * triton_quick_error_arcsec)) {
      return exact(jd_a) < exact(jd_b);
    }
    return quick_a < quick_b;
  }

 private:
  double exact(double jd) const { return triton_separation(t_of_jd(jd), light_time_); }

  bool light_time_;
  std::optional<NeptuneSightTrack> own_;
  const NeptuneSightTrack* sight_ = nullptr;
};

// The instant of greatest separation in [begin, end], to the minute:
// samples every ten minutes, then a ternary search about the best sample.
TritonAt farthest_triton(double begin, double end, bool light_time,
                         const NeptuneSightTrack* shared) {
  const WindowSeparation separation(begin, end, light_time, shared);
  double best_jd = begin;
  double best = separation.quick(begin);
  for (double jd = begin + triton_scan_days;; jd += triton_scan_days) {
    const double at = jd < end ? jd : end;
    const double here = separation.quick(at);
    if (separation.less(best_jd, best, at, here)) {
      best_jd = at;
      best = here;
    }
    if (at >= end) break;
  }
  double low = std::max(begin, best_jd - triton_scan_days);
  double high = std::min(end, best_jd + triton_scan_days);
  while (high - low > one_second_days) {
    const double left = low + (high - low) / 3;
    const double right = high - (high - low) / 3;
    if (separation.less(left, separation.quick(left), right, separation.quick(right))) {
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

namespace {

ObservingNight plan_night_with(const SkyTrack& track, const MoonTrack& moon_track,
                               const NeptuneSightTrack* sight_track, const Site& site,
                               double jd_noon, const NightRules& rules) {
  ObservingNight night;
  night.jd_date = jd_noon - 0.5 + site.longitude_deg / 360;
  night.date = instant_label(night.jd_date).date;
  night.events = night_events(track, site, jd_noon);

  // Observable: Neptune high enough and the Sun low enough. The lesser
  // margin of the two is at or above zero exactly inside a window; it
  // changes no faster than the faster of the two altitudes.
  const double from = jd_noon;
  const double to = jd_noon + 1;
  // The scans ask for the altitudes alone, as neptune_horizon and
  // sun_horizon give them, bit for bit.
  const auto neptune_altitude = [&](const SkyTrack::CirsPlaces& p) {
    const double altitude =
        geometric_altitude_deg(p.neptune_ra_cirs_rad, p.neptune_dec_cirs_rad, p.neptune_distance_au,
                               p.earth_rotation_rad, site);
    return altitude + refraction_deg(altitude);
  };
  const auto sun_altitude_at = [&](const SkyTrack::CirsPlaces& p) {
    return geometric_altitude_deg(p.sun_ra_cirs_rad, p.sun_dec_cirs_rad, p.sun_distance_au,
                                  p.earth_rotation_rad, site);
  };
  const TimeFunction neptune_margin = [&](double jd) {
    return neptune_altitude(track.cirs_at(jd)) - rules.min_altitude_deg;
  };
  const TimeFunction sun_margin = [&](double jd) {
    return rules.sun_limit_deg - sun_altitude_at(track.cirs_at(jd));
  };
  const TimeFunction margin = [&](double jd) {
    const SkyTrack::CirsPlaces places = track.cirs_at(jd);
    const double neptune = neptune_altitude(places) - rules.min_altitude_deg;
    const double sun = rules.sun_limit_deg - sun_altitude_at(places);
    return std::min(neptune, sun);
  };
  const double neptune_rate = neptune_altitude_rate(site);
  const double sun_rate = sun_altitude_rate(site);
  for (const TimeSpan& span :
       spans_at_or_above_zero(margin, from, to, std::max(neptune_rate, sun_rate))) {
    night.windows.push_back({span.jd_begin, span.jd_end, {}, {}, {}, std::nullopt});
  }
  const TimeFunction sun_altitude = [&](double jd) { return sun_altitude_at(track.cirs_at(jd)); };
  night.sun_lowest_deg = least_value(sun_altitude, from, to, sun_rate, extreme_tolerance_deg).value;
  add_night_moon(night, track, moon_track, site, jd_noon, rules.moon_free);

  for (ObservingWindow& window : night.windows) {
    window.triton_begin = triton_at(window.jd_begin, rules.light_time);
    window.triton_end = triton_at(window.jd_end, rules.light_time);
    window.triton_farthest =
        farthest_triton(window.jd_begin, window.jd_end, rules.light_time, sight_track);
    const auto first_found = [&](const Elongation& found) {
      window.greatest_elongation = found;
      return false;
    };
    if (sight_track) {
      find_elongations(t_of_jd(window.jd_begin), t_of_jd(window.jd_end), rules.light_time,
                       *sight_track, first_found);
    } else {
      find_elongations(t_of_jd(window.jd_begin), t_of_jd(window.jd_end), rules.light_time,
                       first_found);
    }
  }
  if (night.windows.empty() && night.no_window_reason.empty()) {
    const std::string sun_limit = degrees_text(rules.sun_limit_deg);
    const std::string min_altitude = degrees_text(rules.min_altitude_deg);
    // Neptune's elongation changes by about a degree a day, so the lesser at
    // the night's two ends is the night's least.
    const double elongation =
        std::min(track.at(from).neptune.elongation_deg, track.at(to).neptune.elongation_deg);
    // Each reason is decided by the same search as the windows, so that it
    // holds at every instant of the night: never dark enough, or Neptune
    // never high enough, or both but never at once.
    if (spans_at_or_above_zero(sun_margin, from, to, sun_rate).empty()) {
      night.no_window_reason = "no darkness: the Sun stays above " + sun_limit + " (lowest " +
                               degrees_text(night.sun_lowest_deg) + ")";
    } else if (spans_at_or_above_zero(neptune_margin, from, to, neptune_rate).empty()) {
      const TimeFunction depth = [&](double jd) { return -neptune_altitude(track.cirs_at(jd)); };
      const double highest =
          -least_value(depth, from, to, neptune_rate, extreme_tolerance_deg).value;
      night.no_window_reason =
          "Neptune stays below " + min_altitude + " (highest " + degrees_text(highest) + ")";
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

}  // namespace

ObservingNight plan_night(const SkyTrack& track, const Site& site, double jd_noon,
                          const NightRules& rules) {
  return plan_night_with(track, MoonTrack(jd_noon, jd_noon + 1), nullptr, site, jd_noon, rules);
}

ObservingNight plan_night(const SkyTrack& track, const MoonTrack& moon_track,
                          const NeptuneSightTrack& sight_track, const Site& site, double jd_noon,
                          const NightRules& rules) {
  return plan_night_with(track, moon_track, &sight_track, site, jd_noon, rules);
}

}  // namespace trident
