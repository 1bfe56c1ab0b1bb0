/*
 * Computes the Moon's altitude, lit fraction and distance from Neptune at chosen instants, and can
 * trim a night's observing windows to the parts with the Moon down. moon_at_sight fills a MoonAt
 * from a MoonSight, taken either from the tracks or from a full computation of the sky.
 * add_night_moon expects night.windows to be found already: it looks for the moon-free spans in
 * them, samples the Moon at their ends, then writes night.moon and the windows back.
 */
#include "observer/night_moon.hpp"

#include <cstdio>
#include <functional>

#include "observer/tonight.hpp"
#include "sky/sky_events.hpp"

namespace trident {

namespace {

// A moon-free part shorter than this is no window to observe in.
constexpr double shortest_window_days = 1.0 / 1440;

}  // namespace

namespace {

MoonAt moon_at_sight(double jd_ut, const MoonSight& moon) {
  MoonAt at;
  at.jd = jd_ut;
  at.altitude_deg = moon.horizon.apparent_altitude_deg;
  at.neptune_distance_deg = moon.neptune_distance_deg;
  at.fraction_lit = moon.fraction_lit;
  at.phase = moon.phase;
  // A limb at exactly 0 counts as up here, yet moon_free_spans takes the same 0 as free, so up may
  // be true at a span's edge.
  at.up = moon_upper_limb_deg(moon) >= 0;
  return at;
}

}  // namespace

MoonAt moon_at(const GeocentricSky& sky, const MoonTrack& moon, const Site& site) {
  return moon_at_sight(sky.jd_ut, moon_sight(sky, moon, site));
}

MoonAt moon_at(double jd_ut, const Site& site) {
  return moon_at_sight(jd_ut, moon_sight(geocentric_sky(jd_ut), site));
}

std::string moon_caption(double jd_ut, const std::optional<Site>& site) {
  const GeocentricSky sky = geocentric_sky(jd_ut);
  char text[160];
  if (site) {
    const MoonAt at = moon_at_sight(jd_ut, moon_sight(sky, *site));
    std::snprintf(
        text, sizeof text, "Moon at altitude %.1f\u00B0, %.0f%% lit (%s), %.0f\u00B0 from Neptune",
        at.altitude_deg, at.fraction_lit * 100, moon_phase_name(at.phase), at.neptune_distance_deg);
  } else {
    const MoonFromCentre centre = moon_from_centre(sky);
    std::snprintf(text, sizeof text, "Moon %.0f%% lit (%s), %.0f\u00B0 from Neptune",
                  centre.fraction_lit * 100, moon_phase_name(centre.phase),
                  centre.neptune_distance_deg);
  }
  return text;
}

std::vector<TimeSpan> moon_free_spans(const SkyTrack& track, const MoonTrack& moon,
                                      const Site& site, const TimeSpan& span) {
  // Moon-free while the upper limb is below the horizon: the spans in which
  // its depth below it is at or above zero, found by the search that cannot
  // miss a graze between samples.
  const TimeFunction depth = [&](double jd) {
    // Negated so that down is positive: an upper limb at -2 degrees gives a depth of 2.
    return -moon_upper_limb_deg(moon_sight(track.at(jd), moon, site));
  };
  return spans_at_or_above_zero(depth, span.jd_begin, span.jd_end, any_altitude_rate_bound());
}

void add_night_moon(ObservingNight& night, const SkyTrack& track, const Site& site, double jd_noon,
                    bool moon_free) {
  add_night_moon(night, track, MoonTrack(jd_noon, jd_noon + 1), site, jd_noon, moon_free);
}

void add_night_moon(ObservingNight& night, const SkyTrack& track, const MoonTrack& moon_track,
                    const Site& site, double jd_noon, bool moon_free) {
  NightMoon& moon = night.moon;
  const MoonRiseSet rise_set = moon_rise_set(track, moon_track, site, jd_noon, jd_noon + 1);
  moon.moonrise = rise_set.moonrise;
  moon.moonset = rise_set.moonset;
  const auto moon_then = [&](double jd) { return moon_at(track.at(jd), moon_track, site); };
  moon.midnight = moon_then(jd_noon + 0.5);

  std::vector<ObservingWindow> windows;
  std::vector<WindowMoon> window_moons;
  for (const ObservingWindow& window : night.windows) {
    const std::vector<TimeSpan> free =
        moon_free_spans(track, moon_track, site, {window.jd_begin, window.jd_end});
    if (moon_free) {
      for (const TimeSpan& part : free) {
        // A free part of 40 seconds is dropped and one of 5 minutes becomes a window of its own,
        // so one window can turn into several or none.
        if (part.jd_end - part.jd_begin < shortest_window_days) continue;
        ObservingWindow narrowed = window;
        narrowed.jd_begin = part.jd_begin;
        narrowed.jd_end = part.jd_end;
        windows.push_back(narrowed);
        // A narrowed window is moon-free throughout, so its part is its only span.
        window_moons.push_back({moon_then(part.jd_begin), moon_then(part.jd_end), {part}});
      }
    } else {
      windows.push_back(window);
      window_moons.push_back({moon_then(window.jd_begin), moon_then(window.jd_end), free});
    }
  }
  // Tested before night.windows is replaced, since it needs the old count; a night that had no
  // windows keeps the reason it came with.
  if (moon_free && !night.windows.empty() && windows.empty()) {
    night.no_window_reason = night.windows.size() == 1
                                 ? "the Moon is up all through the window (--moon-free)"
                                 : "the Moon is up all through the windows (--moon-free)";
  }
  // Both lists were filled by paired pushes, so entry i of one describes entry i of the other.
  night.windows = windows;
  moon.windows = window_moons;
}

}  // namespace trident
