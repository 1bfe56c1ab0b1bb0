// The crossing search on functions built to graze: an altitude that tops
// its level for under two minutes at a high site, a Sun that barely rises in
// a polar autumn, a bump narrower than five minutes. Each crossing is known
// in closed form (the hour angle at which a star on a fixed declination
// reaches an altitude), so the search is held against an independent
// answer, not against itself.

#include "sky/event_search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace trident {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;
constexpr double second_days = 1.0 / 86400;
constexpr double minute_days = 60 * second_days;
constexpr double sidereal_deg_per_day = 360.98564736629;

// A star at a fixed declination seen from latitude `latitude_deg`, on the
// meridian at `transit_jd`: its altitude in degrees at jd. The transit lies
// midway between two samples of a five-minute grid from 0.
constexpr double transit_jd = 0.5 + 2.5 / 1440;
struct Star {
  double latitude_deg;
  double declination_deg;

  double altitude(double jd) const {
    const double hour_angle = (jd - transit_jd) * sidereal_deg_per_day * degree;
    const double phi = latitude_deg * degree;
    const double delta = declination_deg * degree;
    return std::asin(std::sin(phi) * std::sin(delta) +
                     std::cos(phi) * std::cos(delta) * std::cos(hour_angle)) /
           degree;
  }
  // The instants, before and after the culmination, at which it stands at
  // `level_deg`: cos H = (sin h − sin φ sin δ) / (cos φ cos δ).
  double half_time_above(double level_deg) const {
    const double phi = latitude_deg * degree;
    const double delta = declination_deg * degree;
    const double cos_h = (std::sin(level_deg * degree) - std::sin(phi) * std::sin(delta)) /
                         (std::cos(phi) * std::cos(delta));
    return std::acos(cos_h) / degree / sidereal_deg_per_day;
  }
  double culmination_deg() const { return 90 - std::fabs(latitude_deg - declination_deg); }
};

struct Graze {
  const char* name;
  Star star;
  double above_culmination_deg;  // the level lies this far below the culmination
  double window_minutes_at_most;
};

// The windows run from a few seconds to a few minutes; five-minute samples
// step over most of them.
const Graze grazes[] = {
    // Neptune-like at 69.65° N: 21.3° at culmination, the level 0.1 mdeg
    // under it.
    {"under_two_minutes_at_a_high_site", {69.65, 1.0}, 1e-4, 2},
    // The Sun at 78° S in late autumn (12.8° N), its upper limb a third
    // of a millidegree over the horizon at noon.
    {"a_polar_sun_that_barely_rises", {-78.0, 12.8133}, 3e-4, 4},
    {"a_few_seconds_at_mid_latitude", {50.0, 20.0}, 1e-6, 0.5},
};

TEST(EventSearch, FindsGrazingCrossingsWhereTheyAreComputed) {
  for (const Graze& g : grazes) {
    SCOPED_TRACE(g.name);
    const double level = g.star.culmination_deg() - g.above_culmination_deg;
    const double half = g.star.half_time_above(level);
    ASSERT_LT(2 * half, g.window_minutes_at_most * minute_days);
    // The altitude against its level, and its margin over the level
    // against zero: the search must see the graze either way.
    const TimeFunction altitude = [&](double jd) { return g.star.altitude(jd); };
    const TimeFunction f = [&](double jd) { return g.star.altitude(jd) - level; };
    const auto found =
        level_crossings(altitude, {level}, 0, 1, altitude_rate_bound(g.star.latitude_deg, 0));
    ASSERT_EQ(found.front().size(), 2u);
    EXPECT_EQ(found.front()[0].sense, Crossing::upward);
    EXPECT_EQ(found.front()[1].sense, Crossing::downward);
    EXPECT_NEAR(found.front()[0].jd, transit_jd - half, 0.06 * second_days);
    EXPECT_NEAR(found.front()[1].jd, transit_jd + half, 0.06 * second_days);
    const auto rise = first_crossing(f, 0, 1, Crossing::upward);
    ASSERT_TRUE(rise.has_value());
    EXPECT_NEAR(*rise, transit_jd - half, 0.06 * second_days);
  }
}

TEST(EventSearch, ABumpNarrowerThanAMinuteIsFound) {
  // −1 + 2 exp(−x²), x = (t − t0)/w: above zero for |x| < √ln 2. Its
  // steepest slope is 2√2 e^(−1/2)/w.
  const double t0 = 0.3141;
  const double w = 20 * second_days;
  const TimeFunction bump = [&](double t) {
    const double x = (t - t0) / w;
    return -1 + 2 * std::exp(-x * x);
  };
  const double rate = 2 * std::sqrt(2.0) * std::exp(-0.5) / w;
  const auto spans = spans_at_or_above_zero(bump, 0, 1, rate);
  ASSERT_EQ(spans.size(), 1u);
  const double half = std::sqrt(std::log(2.0)) * w;
  EXPECT_NEAR(spans[0].jd_begin, t0 - half, 0.06 * second_days);
  EXPECT_NEAR(spans[0].jd_end, t0 + half, 0.06 * second_days);
  // Its top is found, though a grid of minutes would step over it, with
  // the dip's values on either side of zero.
  for (const double above : {0.0, 5.0}) {
    const TimeFunction dip = [&](double t) { return above - bump(t); };
    const LeastValue least = least_value(dip, 0, 1, rate, 1e-3);
    EXPECT_NEAR(least.value, above - 1, 1e-3) << above;
    EXPECT_NEAR(least.jd, t0, 2 * second_days) << above;
  }
}

TEST(EventSearch, LevelsShareOneSearchAndSpansOpenAtTheEnds) {
  // A star at 50° N, 20° S: it rises and sets through each level once, and
  // the lists keep the levels' order.
  const Star star{50, -20};
  const std::vector<double> levels = {-0.8333, -12, -18};
  const TimeFunction f = [&](double jd) { return star.altitude(jd); };
  const auto found = level_crossings(f, levels, 0, 1, altitude_rate_bound(50, 0));
  ASSERT_EQ(found.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    const double half = star.half_time_above(levels[i]);
    ASSERT_EQ(found[i].size(), 2u);
    EXPECT_NEAR(found[i][0].jd, transit_jd - half, 0.06 * second_days);
    EXPECT_NEAR(found[i][1].jd, transit_jd + half, 0.06 * second_days);
  }
  // From culmination to culmination the span above −0.83° is open at both
  // ends of the search, and the set between closes one and opens the next.
  const auto spans = spans_at_or_above_zero([&](double jd) { return f(jd) + 0.8333; }, transit_jd,
                                            transit_jd + 1, altitude_rate_bound(50, 0));
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].jd_begin, transit_jd);
  EXPECT_EQ(spans[1].jd_end, transit_jd + 1);
  EXPECT_LT(spans[0].jd_end, spans[1].jd_begin);
  // An empty interval has nothing; a reversed one too.
  EXPECT_TRUE(spans_at_or_above_zero(f, 1, 0.5, 400).empty());
  EXPECT_FALSE(first_crossing(f, 1, 0.5, Crossing::upward).has_value());
}

TEST(EventSearch, TheAltitudeRateBoundsTheFastestAltitudes) {
  // On the equator a star on the celestial equator rises straight up at the
  // Earth's rotation rate; at the pole an altitude changes only with the
  // body's own motion.
  EXPECT_GE(altitude_rate_bound(0, 0), sidereal_deg_per_day);
  EXPECT_LT(altitude_rate_bound(0, 0), 1.3 * sidereal_deg_per_day);
  EXPECT_GE(altitude_rate_bound(90, 1.0), 1.0);
  EXPECT_LT(altitude_rate_bound(90, 1.0), 1.5);
  EXPECT_GE(any_altitude_rate_bound(), altitude_rate_bound(-60, 25));
  // The star's altitude, sampled each second, never outruns its bound.
  const Star star{0.0, 0.0};
  const double bound = altitude_rate_bound(0, 0);
  for (double jd = 0; jd < 1; jd += second_days) {
    ASSERT_LE(std::fabs(star.altitude(jd + second_days) - star.altitude(jd)), bound * second_days);
  }
}

}  // namespace
}  // namespace trident
