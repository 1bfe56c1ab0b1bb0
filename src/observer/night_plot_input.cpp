#include "observer/night_plot_input.hpp"

#include <cmath>
#include <cstdio>

#include "observer/local_time.hpp"
#include "observer/night_moon.hpp"
#include "observer/site_text.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

constexpr double hours_per_day = 24;
constexpr double one_minute_days = 1.0 / 1440;

double clock_jd(const std::optional<TimeZone>& zone, double jd_ut) {
  return zone ? local_clock_jd(*zone, jd_ut) : jd_ut;
}

// The instants in [begin, end] at which the clock shows a whole hour. Where
// the clock is set back or forward between two hours (a change of daylight
// saving), the hour is found again from the clock's new offset.
std::vector<ClockHour> whole_hours(double begin, double end, const std::optional<TimeZone>& zone) {
  std::vector<ClockHour> hours;
  double jd = begin;
  // A night has at most a day of hours; the bound keeps a clock that never
  // settles from looping.
  for (int guard = 0; jd <= end && guard < 200; ++guard) {
    const double local = clock_jd(zone, jd);
    // Julian Days begin at noon: the clock's hour counts from the half day.
    // A clock within a second of the hour is on it: a Julian Day and an
    // offset do not add up exactly.
    const double hour = std::ceil((local - 0.5) * hours_per_day - 1.0 / 3600);
    const double at = jd + ((hour / hours_per_day + 0.5) - local);
    if (at > end) break;
    const double shown = (clock_jd(zone, at) - 0.5) * hours_per_day;
    if (std::abs(shown - hour) * 3600 < 1) {
      char label[8];
      std::snprintf(label, sizeof label, "%02d",
                    static_cast<int>(std::fmod(std::fmod(hour, 24) + 24, 24)));
      hours.push_back({at, label});
      jd = at + one_minute_days;
    } else {
      jd = std::max(at, jd + one_minute_days);
    }
  }
  return hours;
}

std::string clock_text(const std::optional<TimeZone>& zone) {
  if (!zone || zone->kind() == ZoneKind::ut) return "Times UT";
  if (zone->kind() == ZoneKind::fixed_offset) {
    return "Local times, UT" + zone_offset_text(zone->fixed_offset_seconds());
  }
  return "Local times of " + zone_label(*zone);
}

std::string degrees_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f\u00B0", value);
  return buffer;
}

}  // namespace

NightPanelInput night_panel_input(const ObservingNight& night, const SkyTrack& track,
                                  const Site& site, const NightRules& rules,
                                  const std::optional<TimeZone>& zone) {
  NightPanelInput panel;
  panel.date = night.date;
  const NightEvents& events = night.events;
  const bool has_night = events.sunset && events.sunrise && *events.sunrise > *events.sunset;
  panel.jd_begin = has_night ? *events.sunset : events.jd_start;
  panel.jd_end = has_night ? *events.sunrise : events.jd_end;
  const int steps =
      static_cast<int>(std::ceil((panel.jd_end - panel.jd_begin) / night_plot_step_days));
  const MoonTrack moon(panel.jd_begin, panel.jd_end);
  for (int i = 0; i <= steps; ++i) {
    const double jd = i == steps ? panel.jd_end : panel.jd_begin + i * night_plot_step_days;
    const GeocentricSky sky = track.at(jd);
    panel.neptune.push_back({jd, neptune_horizon(sky, site).apparent_altitude_deg});
    panel.sun.push_back({jd, sun_horizon(sky, site).altitude_deg});
    panel.moon.push_back({jd, moon_at(sky, moon, site).altitude_deg});
  }
  panel.hours = whole_hours(panel.jd_begin, panel.jd_end, zone);
  for (const ObservingWindow& w : night.windows) panel.windows.push_back({w.jd_begin, w.jd_end});
  find_elongations(
      t_of_jd(panel.jd_begin), t_of_jd(panel.jd_end), rules.light_time, [&](const Elongation& e) {
        panel.elongations.push_back({jd_of_t(e.row.t_now), e.triton().separation, e.east});
        return true;
      });
  if (night.windows.empty()) panel.note = "no window: " + night.no_window_reason;
  return panel;
}

NightPlotInput night_plot_input(const std::vector<ObservingNight>& nights, const SkyTrack& track,
                                const Site& site, const NightRules& rules,
                                const std::optional<TimeZone>& zone) {
  NightPlotInput input;
  input.min_altitude_deg = rules.min_altitude_deg;
  input.heading = {"From " + site_text(site) + ". " + clock_text(zone) + ".",
                   "Window: Neptune above " + degrees_text(rules.min_altitude_deg) +
                       " while the Sun is below " + degrees_text(rules.sun_limit_deg) + "."};
  for (const ObservingNight& night : nights) {
    input.nights.push_back(night_panel_input(night, track, site, rules, zone));
  }
  return input;
}

}  // namespace trident
