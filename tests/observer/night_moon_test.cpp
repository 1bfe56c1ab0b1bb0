// The Moon in a night's plan: the moon-free parts of each window against
// the Moon's limb sampled minute by minute, and --moon-free narrowing a
// window to them, leaving one alone and emptying one.

#include "observer/night_moon.hpp"

#include <gtest/gtest.h>

#include <string>

#include "observer/tonight.hpp"
#include "sky/reference_csv.hpp"

namespace trident {
namespace {

constexpr double one_minute_days = 1.0 / 1440;
constexpr double one_second_days = 1.0 / 86400;

const Site madrid{40.42, -3.70, 650};
const Site tromso{69.65, 18.96, 10};
const Site sydney{-33.87, 151.21, 40};

ObservingNight night_of(const Site& site, double jd_midnight, bool moon_free) {
  const double noon = local_noon_jd(jd_midnight, site);
  const SkyTrack track(noon, noon + 1);
  NightRules rules;
  rules.moon_free = moon_free;
  return plan_night(track, site, noon, rules);
}

double limb_at(const Site& site, double jd) {
  return moon_upper_limb_deg(moon_sight(geocentric_sky(jd), site));
}

TEST(NightMoon, MoonFreePartsAreWhereTheLimbIsBelowTheHorizon) {
  struct Case {
    const char* name;
    Site site;
    double jd_midnight;
  };
  // Spans that begin down and rise, begin up and set, stay down, and a long
  // polar night in which the Moon sets and rises again.
  const Case cases[] = {
      {"Madrid, the Moon rising in the window", madrid, 2461399.5},  // 2026-12-25
      {"Madrid, the Moon setting in the window", madrid, 2461389.5},
      {"Sydney in autumn", sydney, 2461150.5},
      {"Tromso in the polar night", tromso, 2461410.5},
  };
  int edges = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double noon = local_noon_jd(c.jd_midnight, c.site);
    const SkyTrack track(noon, noon + 1);
    const MoonTrack moon(noon, noon + 1);
    const TimeSpan night{noon, noon + 1};
    const std::vector<TimeSpan> free = moon_free_spans(track, moon, c.site, night);
    for (const TimeSpan& span : free) {
      EXPECT_LT(span.jd_begin, span.jd_end);
      for (const double edge : {span.jd_begin, span.jd_end}) {
        if (edge == night.jd_begin || edge == night.jd_end) continue;
        EXPECT_NEAR(limb_at(c.site, edge), 0, 0.001);
        ++edges;
      }
    }
    // Each minute of the night: free exactly when the limb is down.
    for (double jd = noon + 0.5 * one_minute_days; jd < noon + 1; jd += one_minute_days) {
      bool in_free = false;
      for (const TimeSpan& span : free) in_free |= jd >= span.jd_begin && jd <= span.jd_end;
      EXPECT_EQ(in_free, limb_at(c.site, jd) < 0) << "JD " << jd;
    }
  }
  EXPECT_GE(edges, 6);
}

TEST(NightMoon, MoonFreeNarrowsLeavesOrEmptiesTheWindow) {
  // 2026-12-25 from Madrid: dark and Neptune high from 17:59 UT, the
  // Moon, 94 % lit, rising at 18:40. On the 31st it rises after the
  // window; on the 21st it is up all through it.
  const ObservingNight rising = night_of(madrid, 2461399.5, false);
  const ObservingNight narrowed = night_of(madrid, 2461399.5, true);
  ASSERT_EQ(rising.windows.size(), 1u);
  ASSERT_EQ(narrowed.windows.size(), 1u);
  ASSERT_TRUE(rising.moon.moonrise.has_value());
  EXPECT_NEAR(rising.moon.midnight.fraction_lit, 0.94, 0.01);
  EXPECT_EQ(rising.moon.midnight.phase, MoonPhase::waning_gibbous);
  const ObservingWindow& w = narrowed.windows[0];
  EXPECT_EQ(w.jd_begin, rising.windows[0].jd_begin);
  EXPECT_NEAR(w.jd_end, *rising.moon.moonrise, one_second_days);
  // Triton is followed across the narrowed window, not the first one.
  EXPECT_EQ(w.triton_end.jd, w.jd_end);
  EXPECT_LE(w.triton_farthest.jd, w.jd_end);
  ASSERT_EQ(narrowed.moon.windows.size(), 1u);
  EXPECT_NEAR(narrowed.moon.windows[0].end.altitude_deg, -0.2, 0.1);
  // Without --moon-free the window stays, with its moon-free part and the
  // Moon well up at its end, far from Neptune.
  EXPECT_NEAR(rising.moon.windows[0].end.altitude_deg, 36.8, 0.1);
  EXPECT_NEAR(rising.moon.windows[0].end.neptune_distance_deg, 119.8, 0.1);
  // The Moon counts as up from its rise, its upper limb on the horizon and
  // its centre, refracted, still its semidiameter below.
  EXPECT_FALSE(moon_at(*rising.moon.moonrise - one_minute_days, madrid).up);
  EXPECT_TRUE(moon_at(*rising.moon.moonrise + one_minute_days, madrid).up);
  EXPECT_LT(moon_at(*rising.moon.moonrise + one_minute_days, madrid).altitude_deg, 0);
  ASSERT_EQ(rising.moon.windows[0].moon_free.size(), 1u);
  EXPECT_NEAR(rising.moon.windows[0].moon_free[0].jd_end, *rising.moon.moonrise, one_second_days);

  const ObservingNight dark = night_of(madrid, 2461405.5, false);
  const ObservingNight dark_free = night_of(madrid, 2461405.5, true);
  ASSERT_EQ(dark_free.windows.size(), 1u);
  EXPECT_EQ(dark_free.windows[0].jd_begin, dark.windows[0].jd_begin);
  EXPECT_EQ(dark_free.windows[0].jd_end, dark.windows[0].jd_end);

  const ObservingNight moonlit = night_of(madrid, 2461395.5, true);
  EXPECT_TRUE(moonlit.windows.empty());
  EXPECT_TRUE(moonlit.moon.windows.empty());
  EXPECT_EQ(moonlit.no_window_reason, "the Moon is up all through the window (--moon-free)");
  EXPECT_EQ(night_of(madrid, 2461395.5, false).windows.size(), 1u);
}

TEST(NightMoon, NoDarknessStaysTheReasonWithMoonFree) {
  // A polar summer has no window to narrow: the Moon does not take the
  // Sun's reason.
  const ObservingNight summer = night_of(tromso, 2461212.5, true);  // 2026-06-21
  EXPECT_TRUE(summer.windows.empty());
  EXPECT_EQ(summer.no_window_reason.rfind("no darkness", 0), 0u) << summer.no_window_reason;
}

TEST(NightMoon, TheMoonAtAnInstantForAChartsCaption) {
  // Christmas week 2026 from Madrid against the JPL-based reference, whose
  // geometric altitude the refraction lifts as the eye sees it.
  int rows = 0;
  for (const auto& row : testing::read_reference_csv("moon-reference.csv")) {
    const double jd = row.number("jd_ut");
    if (row["site"] != "madrid" || jd < 2461399.5 || jd > 2461406.5) continue;
    SCOPED_TRACE(row["jd_ut"]);
    const MoonAt moon = moon_at(jd, madrid);
    const double geometric = row.number("altitude_deg");
    EXPECT_NEAR(moon.altitude_deg, geometric + refraction_deg(geometric), 1.0 / 60);
    EXPECT_NEAR(moon.fraction_lit, row.number("fraction_lit"), 0.01);
    ++rows;
  }
  EXPECT_EQ(rows, 14);
}

}  // namespace
}  // namespace trident
