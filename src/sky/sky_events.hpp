#pragma once
// Rise, transit and set, and the Sun's twilight, found on a sky track: a
// scan every five minutes for a change of sign, then bisection to a tenth of
// a second. Rises and sets are those of the geometric altitude against a
// fixed horizon (neptune_horizon_deg, sunset_altitude_deg); twilight is the
// Sun's geometric centre at −6°, −12° or −18°, without refraction.

#include <functional>
#include <optional>

#include "sky/horizon.hpp"
#include "sky/sky_track.hpp"

namespace trident {

enum class Crossing { upward, downward };

// The first instant in [jd_from, jd_to] at which `f` crosses zero in the
// given sense, to 0.1 s; none when it does not. A crossing between two scan
// samples five minutes apart that returns within them is not seen.
std::optional<double> first_crossing(const std::function<double(double)>& f, double jd_from,
                                     double jd_to, Crossing sense);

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
