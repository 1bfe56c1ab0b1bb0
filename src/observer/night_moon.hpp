#pragma once
// The Moon in one observing night: its rise and set, how much of it is lit
// and the phase's name, its altitude and distance from Neptune at each
// window's ends, and the parts of each window with the Moon below the
// horizon (moon-free), to which a night's windows can be narrowed. Also the
// Moon at one instant and site, as a chart's caption gives it.

#include <optional>
#include <string>
#include <vector>

#include "sky/event_search.hpp"
#include "sky/moon.hpp"
#include "sky/sky_track.hpp"

namespace trident {

struct ObservingNight;

// The Moon from a site at one instant.
struct MoonAt {
  double jd = 0;                    // UT
  double altitude_deg = 0;          // apparent (with refraction), of the centre
  double neptune_distance_deg = 0;  // from Neptune's centre
  double fraction_lit = 0;          // [0, 1]
  MoonPhase phase = MoonPhase::new_moon;
  bool up = false;  // the upper limb above the apparent horizon
};

MoonAt moon_at(const GeocentricSky& sky, const MoonTrack& moon, const Site& site);
// The same from the full computation at jd_ut, which the caller checks
// with sky_covers: a chart's caption.
MoonAt moon_at(double jd_ut, const Site& site);

// The Moon on a chart's caption at jd_ut (within sky_covers): from a site,
// "Moon at altitude 12.4°, 94% lit (Waning Gibbous), 118° from Neptune";
// without one, from the Earth's centre, with no altitude.
std::string moon_caption(double jd_ut, const std::optional<Site>& site);

// The Moon across one observing window.
struct WindowMoon {
  MoonAt begin;
  MoonAt end;
  std::vector<TimeSpan> moon_free;  // in order; the whole window when the Moon stays down
};

struct NightMoon {
  std::optional<double> moonrise;  // the first of the night (noon to noon)
  std::optional<double> moonset;
  MoonAt midnight;                  // at the site's local mean midnight: the night's phase
  std::vector<WindowMoon> windows;  // one for each of the night's windows, in order
};

// The parts of [span.jd_begin, span.jd_end] in which the Moon's upper limb
// is below the apparent horizon, each edge to 0.1 s.
std::vector<TimeSpan> moon_free_spans(const SkyTrack& track, const MoonTrack& moon,
                                      const Site& site, const TimeSpan& span);

// Fills night.moon for the night from `jd_noon`, its windows found. With
// `moon_free`, first narrows night.windows to their moon-free parts and,
// when that leaves none, says so in night.no_window_reason. The track
// covers the night.
void add_night_moon(ObservingNight& night, const SkyTrack& track, const Site& site, double jd_noon,
                    bool moon_free);
// The same with the Moon from `moon_track`, which covers the night: one
// track made for a run of nights, which share its nodes.
void add_night_moon(ObservingNight& night, const SkyTrack& track, const MoonTrack& moon_track,
                    const Site& site, double jd_noon, bool moon_free);

}  // namespace trident
