#pragma once
// Rise, transit and set, and the Sun's twilight, found on a sky track by
// the search that misses no crossing (event_search.hpp), to a tenth of a
// second. Rises and sets are those of the geometric altitude against a
// fixed horizon (neptune_horizon_deg, sunset_altitude_deg); twilight is the
// Sun's geometric centre at −6°, −12° or −18°, without refraction.

#include <optional>

#include "sky/event_search.hpp"
#include "sky/horizon.hpp"
#include "sky/sky_track.hpp"

namespace trident {

// How fast the Sun's and Neptune's altitudes can change at the site,
// degrees per day (altitude_rate_bound with the Sun's motion of at most
// 1.02° a day and Neptune's of at most 0.04°, each rounded up).
double sun_altitude_rate(const Site& site);
double neptune_altitude_rate(const Site& site);

// The events of one observing night, each the first after jd_start (the
// site's local mean noon) within one day. Julian Days in UT.
struct NightEvents {
  double jd_start = 0;
  double jd_end = 0;                        // one day later
  std::optional<double> sunset;             // the Sun's upper limb sets
  std::optional<double> nautical_dusk;      // the Sun's centre sinks through −12°
  std::optional<double> astronomical_dusk;  // through −18°
  std::optional<double> astronomical_dawn;  // rises through −18°
  std::optional<double> nautical_dawn;      // through −12°
  std::optional<double> sunrise;
  std::optional<double> neptune_rise;
  std::optional<double> neptune_transit;  // upper culmination
  std::optional<double> neptune_set;
  double transit_altitude_deg = 0;  // apparent altitude at transit (when there is one)
};

// The track must cover jd_start to jd_start + 1.
NightEvents night_events(const SkyTrack& track, const Site& site, double jd_start);

// The site's local mean noon (UT) of the calendar day that begins at
// jd_midnight (0 h UT of the date).
double local_noon_jd(double jd_midnight, const Site& site);

}  // namespace trident
