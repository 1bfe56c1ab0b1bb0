#pragma once
// Triton's greatest elongations: the moments at which its apparent
// separation from Neptune's centre is greatest, twice in each 5.877-day
// revolution, once on the east side and once on the west.

#include <cstdint>
#include <functional>

#include "observer/observed_moons.hpp"
#include "sky/neptune_sight.hpp"

namespace trident {

struct Elongation {
  std::int64_t minute = 0;  // whole minutes of UT from 0 h of JD -0.5 (see t_at_minute)
  EphemerisRow row;         // everything at that minute
  bool east = false;        // Triton east of Neptune (east offset positive), else west

  const ObservedMoon& triton() const { return row.moons[0]; }
};

// Every greatest elongation whose minute lies from t_start to t_end
// (Julian centuries from JD 2451545.0), in time order, each handed to
// `report` as soon as it is found; `report` returns false to stop the search.
//
// A greatest elongation is a whole minute at which Triton's separation is a
// local maximum: not smaller than one minute before and one minute after.
// East or west is the sign of the east offset at that minute. The search
// samples the separation every two hours (the maxima are 2.94 days apart),
// takes each sample greater than the one before and not smaller than the one
// after as the bracket of a maximum, narrows the bracket by ternary search
// on whole minutes and climbs to the neighbouring minutes until neither is
// greater. Where Triton is from its fitted theory one light-time earlier,
// the search takes Neptune's sight from a track (within 1e-9″ of the
// separation), and the exact separations decide any maximum the track leaves
// in doubt; the reported row goes through observe_instant, so the separation
// at a reported minute is that of the `ephemeris` row for the same minute.
void find_elongations(double t_start, double t_end, bool light_time,
                      const std::function<bool(const Elongation&)>& report);
// The same with Neptune's sight for the search from `sight_track` wherever
// it covers the instant: one track made for a run of nights.
void find_elongations(double t_start, double t_end, bool light_time,
                      const NeptuneSightTrack& sight_track,
                      const std::function<bool(const Elongation&)>& report);

}  // namespace trident
