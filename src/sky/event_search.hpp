#pragma once
// The instants at which a function of time crosses given levels, none
// missed: the search knows how fast the function can change, and an
// interval whose two ends lie farther from a level than that rate can carry
// it over the interval's length cannot hold a crossing of it. Every other
// interval is halved until it is shorter than the resolution (a tenth of a
// second), and each that then has its ends on either side of a level gives
// one crossing at its middle. A dip through a level and back that lasts less
// than the resolution is the only thing passed over.
//
// Rises, sets, twilight and a night's observing windows come from here;
// the functions are altitudes in degrees, whose rate altitude_rate_bound
// gives.

#include <functional>
#include <optional>
#include <vector>

namespace trident {

enum class Crossing { upward, downward };

// A function's value at a Julian Day (UT).
using TimeFunction = std::function<double(double)>;

// The resolution of every crossing found: 0.1 s in days.
inline constexpr double crossing_resolution_days = 0.1 / 86400;

// The fastest rate, degrees per day, at which the altitude of a body at a
// site of geodetic latitude `latitude_deg` can change, with or without the
// refraction, when the body moves among the stars by at most
// `own_motion_deg_per_day`. The zenith moves among the stars at the Earth's
// rotation rate (360.9856° a day) times the cosine of the latitude; the
// zenith distance between two moving points changes at most by the sum of
// their speeds; the refraction can steepen that by at most a fifth (its
// slope is 0.175 just below the horizon, where it fades out, and its own
// change opposes the altitude's above). A twentieth more covers the
// flattening of the Earth and rounding.
double altitude_rate_bound(double latitude_deg, double own_motion_deg_per_day);

// The bound that holds for any body moving no faster than the Moon (under
// 25° a day with its diurnal parallax) at any latitude, degrees per day.
double any_altitude_rate_bound();

// A crossing of a level: the instant (Julian Day, UT) and whether the
// function rises through the level or sinks through it. The function is at
// or above the level just after an upward crossing and below it just after
// a downward one.
struct LevelCrossing {
  double jd = 0;
  Crossing sense = Crossing::upward;
};

// Every crossing of each of `levels` by `f` in [jd_from, jd_to], each
// level's in time order, given that |f(b) − f(a)| ≤ max_rate_per_day ·
// |b − a| there. The result holds one list per level, in the order of
// `levels`; one search serves them all, so that each value of `f` is asked
// once. Empty lists when jd_to < jd_from.
std::vector<std::vector<LevelCrossing>> level_crossings(
    const TimeFunction& f, const std::vector<double>& levels, double jd_from, double jd_to,
    double max_rate_per_day, double resolution_days = crossing_resolution_days);

// The first instant in [jd_from, jd_to] at which `f` crosses zero in the
// given sense, to the resolution; none when it does not. `f` changes by at
// most max_rate_per_day a day: the default holds for any altitude in
// degrees.
std::optional<double> first_crossing(const TimeFunction& f, double jd_from, double jd_to,
                                     Crossing sense,
                                     double max_rate_per_day = any_altitude_rate_bound());

// The spans of [jd_from, jd_to] in which f ≥ 0, as (begin, end) pairs in
// time order: a span open at either end of the interval begins or ends there.
struct TimeSpan {
  double jd_begin = 0;
  double jd_end = 0;
};
std::vector<TimeSpan> spans_at_or_above_zero(const TimeFunction& f, double jd_from, double jd_to,
                                             double max_rate_per_day);

// The least value of `f` over [jd_from, jd_to] and where it is taken, to
// within `tolerance` of the true least value: intervals whose ends, with
// the rate bound, cannot go below the best value found less the tolerance
// are set aside, the others halved.
struct LeastValue {
  double jd = 0;
  double value = 0;
};
LeastValue least_value(const TimeFunction& f, double jd_from, double jd_to, double max_rate_per_day,
                       double tolerance);

}  // namespace trident
