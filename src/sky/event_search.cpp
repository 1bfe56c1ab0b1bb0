#include "sky/event_search.hpp"

#include <algorithm>
#include <cmath>

namespace trident {

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
// The Earth's rotation among the stars, degrees per day of UT.
constexpr double sidereal_rate_deg_per_day = 360.98564736629;
// The refraction's steepening of an altitude's rate, with room to spare.
constexpr double refraction_factor = 1.2;
// The flattening of the Earth (geodetic against geocentric latitude) and
// rounding.
constexpr double safety_factor = 1.05;
constexpr double moon_motion_deg_per_day = 25;

// A value at or above the level counts as above it, as the crossing's
// sense says.
bool at_or_above(double value, double level) {
  return value >= level;
}

// Whether `f` may cross `level` between a and b (values f_a and f_b): their
// ends lie on either side of it, or both lie so near it that the rate bound
// lets the function reach it in between.
bool may_cross(double f_a, double f_b, double level, double reach) {
  if (at_or_above(f_a, level) != at_or_above(f_b, level)) return true;
  return std::fabs(f_a - level) + std::fabs(f_b - level) <= reach;
}

struct Search {
  const TimeFunction& f;
  const std::vector<double>& levels;
  double max_rate;
  double resolution;
  std::vector<std::vector<LevelCrossing>> found;

  void run(double a, double f_a, double b, double f_b) {
    const double reach = max_rate * (b - a);
    bool any = false;
    for (const double level : levels) any = any || may_cross(f_a, f_b, level, reach);
    // A NaN at either end says nothing of the interval: it is left as it is.
    if (!any || std::isnan(f_a) || std::isnan(f_b)) return;
    if (b - a <= resolution) {
      for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool above_a = at_or_above(f_a, levels[i]);
        if (above_a != at_or_above(f_b, levels[i])) {
          found[i].push_back({0.5 * (a + b), above_a ? Crossing::downward : Crossing::upward});
        }
      }
      return;
    }
    const double middle = 0.5 * (a + b);
    const double f_middle = f(middle);
    run(a, f_a, middle, f_middle);
    run(middle, f_middle, b, f_b);
  }
};

}  // namespace

double altitude_rate_bound(double latitude_deg, double own_motion_deg_per_day) {
  const double zenith = sidereal_rate_deg_per_day * std::cos(latitude_deg / degrees_per_radian);
  return safety_factor * refraction_factor * (std::fabs(zenith) + own_motion_deg_per_day);
}

double any_altitude_rate_bound() {
  return altitude_rate_bound(0, moon_motion_deg_per_day);
}

std::vector<std::vector<LevelCrossing>> level_crossings(const TimeFunction& f,
                                                        const std::vector<double>& levels,
                                                        double jd_from, double jd_to,
                                                        double max_rate_per_day,
                                                        double resolution_days) {
  Search search{f, levels, max_rate_per_day, resolution_days,
                std::vector<std::vector<LevelCrossing>>(levels.size())};
  if (!(jd_from <= jd_to)) return search.found;
  search.run(jd_from, f(jd_from), jd_to, f(jd_to));
  return search.found;
}

std::optional<double> first_crossing(const TimeFunction& f, double jd_from, double jd_to,
                                     Crossing sense, double max_rate_per_day) {
  const auto crossings = level_crossings(f, {0.0}, jd_from, jd_to, max_rate_per_day);
  for (const LevelCrossing& crossing : crossings.front()) {
    if (crossing.sense == sense) return crossing.jd;
  }
  return std::nullopt;
}

std::vector<TimeSpan> spans_at_or_above_zero(const TimeFunction& f, double jd_from, double jd_to,
                                             double max_rate_per_day) {
  std::vector<TimeSpan> spans;
  if (!(jd_from <= jd_to)) return spans;
  bool open = at_or_above(f(jd_from), 0);
  double begin = jd_from;
  const auto crossings = level_crossings(f, {0.0}, jd_from, jd_to, max_rate_per_day);
  for (const LevelCrossing& crossing : crossings.front()) {
    if (crossing.sense == Crossing::upward) {
      begin = crossing.jd;
      open = true;
    } else if (open) {
      spans.push_back({begin, crossing.jd});
      open = false;
    }
  }
  if (open) spans.push_back({begin, jd_to});
  return spans;
}

LeastValue least_value(const TimeFunction& f, double jd_from, double jd_to, double max_rate_per_day,
                       double tolerance) {
  struct Interval {
    double a, f_a, b, f_b;
  };
  const double f_from = f(jd_from);
  if (!(jd_from < jd_to)) return {jd_from, f_from};
  const double f_to = f(jd_to);
  LeastValue best = f_to < f_from ? LeastValue{jd_to, f_to} : LeastValue{jd_from, f_from};
  std::vector<Interval> pending{{jd_from, f_from, jd_to, f_to}};
  while (!pending.empty()) {
    const Interval at = pending.back();
    pending.pop_back();
    // The least value the rate bound allows between the two ends.
    const double floor = 0.5 * (at.f_a + at.f_b) - 0.5 * max_rate_per_day * (at.b - at.a);
    if (floor >= best.value - tolerance || at.b - at.a <= crossing_resolution_days) continue;
    const double middle = 0.5 * (at.a + at.b);
    const double f_middle = f(middle);
    if (f_middle < best.value) best = {middle, f_middle};
    // The half with the lower end is looked at first, so that the best
    // value falls early and sets more intervals aside.
    if (at.f_a < at.f_b) {
      pending.push_back({middle, f_middle, at.b, at.f_b});
      pending.push_back({at.a, at.f_a, middle, f_middle});
    } else {
      pending.push_back({at.a, at.f_a, middle, f_middle});
      pending.push_back({middle, f_middle, at.b, at.f_b});
    }
  }
  return best;
}

}  // namespace trident
