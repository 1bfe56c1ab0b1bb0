#pragma once
// One observing night at a site: the Sun's twilight, Neptune's rise,
// transit and set, the windows in which Neptune stands high enough while the
// sky is dark enough, and Triton across each window: where it is at the
// window's ends, the moment it is farthest from Neptune and any greatest
// elongation inside; the Moon's rise, set and phase and its place across
// each window (night_moon).

#include <optional>
#include <string>
#include <vector>

#include "observer/elongations.hpp"
#include "observer/night_moon.hpp"
#include "sky/sky_events.hpp"

namespace trident {

struct NightRules {
  double min_altitude_deg = 20;  // Neptune's apparent altitude at least this
  double sun_limit_deg = -12;    // the Sun's geometric centre at most this
  bool light_time = true;        // the moons as a telescope shows them
  bool moon_free = false;        // and the Moon below the horizon
};

// Triton at one instant (Julian Day, UT) of a window.
struct TritonAt {
  double jd = 0;
  double separation_arcsec = 0;
  double position_angle_deg = 0;  // from north through east
};

struct ObservingWindow {
  double jd_begin = 0;  // UT
  double jd_end = 0;
  TritonAt triton_begin;
  TritonAt triton_end;
  TritonAt triton_farthest;  // to the minute
  std::optional<Elongation> greatest_elongation;
};

struct ObservingNight {
  std::string date;           // the local date of the evening, YYYY-MM-DD
  double jd_date = 0;         // 0 h of that date as a Julian Day, on the UT scale
  double sun_lowest_deg = 0;  // the Sun's centre, geometric, lowest of the night (to 0.005°)
  NightEvents events;
  std::vector<ObservingWindow> windows;
  std::string no_window_reason;  // why there is none, when there is none
  NightMoon moon;                // its rise, set and phase, and across each window
};

// The night that begins at the site's local mean noon `jd_noon`; the track
// covers jd_noon to jd_noon + 1.
ObservingNight plan_night(const SkyTrack& track, const Site& site, double jd_noon,
                          const NightRules& rules);
// The same with the Moon from `moon_track` and Neptune's sight for Triton's
// searches from `sight_track`, which cover the night: a run of nights makes
// one of each track, and the nights share their nodes.
ObservingNight plan_night(const SkyTrack& track, const MoonTrack& moon_track,
                          const NeptuneSightTrack& sight_track, const Site& site, double jd_noon,
                          const NightRules& rules);

// The local mean noon that begins the night holding jd_ut: the latest one
// at or before it.
double night_noon_containing(double jd_ut, const Site& site);

}  // namespace trident
