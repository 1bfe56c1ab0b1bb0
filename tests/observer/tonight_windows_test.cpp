// A night's windows and the reason for none, minute by minute against the
// altitudes the ephemeris prints for a site (its sky columns: Neptune's
// apparent altitude, the Sun's geometric one), on nights built to graze: a
// level a tenth of a millidegree under Neptune's culmination, a Sun limit
// just above or below the Sun's lowest. Whatever the windows say, each
// minute's own altitudes must say too, to within a second at a window's
// edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "observer/sky_columns.hpp"
#include "observer/tonight.hpp"

namespace trident {
namespace {

constexpr double minute_days = 1.0 / 1440;
constexpr double second_days = 1.0 / 86400;
constexpr double tromso_lat = 69.65;
constexpr double tromso_lon = 18.96;
constexpr double jd_2026_09_01 = 2461284.5;
constexpr double jd_2026_10_10 = 2461323.5;

struct GrazingNight {
  const char* name;
  double jd_midnight;  // 0 h UT of the evening's date
  // The rules are set from the night's own minutes: the minimum altitude
  // this far under Neptune's highest minute, the Sun's limit this far over
  // the Sun's lowest minute (NaN: the given rule kept). A minute's extreme
  // lies within 0.05 mdeg of the night's, so 0.1 mdeg the other way misses.
  double under_neptune_highest_deg;
  double over_sun_lowest_deg;
  NightRules given;
  const char* reason_begins;  // "" where the night must have a window
};

const GrazingNight nights[] = {
    {"neptune_tops_its_level_for_a_minute", jd_2026_10_10, 1e-5, NAN, {}, ""},
    {"neptune_tops_its_level_for_half_an_hour", jd_2026_10_10, 0.05, NAN, {}, ""},
    {"neptune_misses_its_level", jd_2026_10_10, -1e-4, NAN, {}, "Neptune stays below"},
    {"the_sun_dips_under_its_limit_for_a_minute", jd_2026_09_01, NAN, 1e-5, {10, -12, true}, ""},
    {"the_sun_misses_its_limit", jd_2026_09_01, NAN, -1e-4, {10, -12, true}, "no darkness"},
};

// The whole minutes of a night, and the ephemeris' altitudes at each.
struct MinuteSky {
  double jd;
  double neptune_deg;  // apparent
  double sun_deg;      // geometric
};

std::vector<MinuteSky> minutes_of(double noon, const Site& site) {
  std::vector<MinuteSky> minutes;
  for (double jd = std::ceil(noon / minute_days) * minute_days; jd <= noon + 1; jd += minute_days) {
    const SkyColumns columns = sky_columns_at(jd, site);
    minutes.push_back({jd, columns.neptune->apparent_altitude_deg, columns.sun->altitude_deg});
  }
  return minutes;
}

TEST(TonightWindows, AgreeWithTheEphemerisAltitudesAtEveryMinute) {
  const Site site{tromso_lat, tromso_lon, 0};
  for (const GrazingNight& n : nights) {
    SCOPED_TRACE(n.name);
    const double noon = local_noon_jd(n.jd_midnight, site);
    const SkyTrack track(noon, noon + 1);
    const std::vector<MinuteSky> minutes = minutes_of(noon, site);
    double highest = -90;
    double lowest = 90;
    for (const MinuteSky& m : minutes) {
      highest = std::max(highest, m.neptune_deg);
      lowest = std::min(lowest, m.sun_deg);
    }
    NightRules rules = n.given;
    if (!std::isnan(n.under_neptune_highest_deg)) {
      rules.min_altitude_deg = highest - n.under_neptune_highest_deg;
    }
    if (!std::isnan(n.over_sun_lowest_deg)) rules.sun_limit_deg = lowest + n.over_sun_lowest_deg;
    const ObservingNight night = plan_night(track, site, noon, rules);
    const std::string reason_begins = n.reason_begins;
    EXPECT_EQ(night.windows.empty(), !reason_begins.empty());
    EXPECT_EQ(night.no_window_reason.substr(0, reason_begins.size()), reason_begins)
        << night.no_window_reason;

    int minutes_inside = 0;
    bool dark_at_some_minute = false;
    bool high_at_some_minute = false;
    for (const MinuteSky& m : minutes) {
      const double jd = m.jd;
      const bool high = m.neptune_deg >= rules.min_altitude_deg;
      const bool dark = m.sun_deg <= rules.sun_limit_deg;
      high_at_some_minute = high_at_some_minute || high;
      dark_at_some_minute = dark_at_some_minute || dark;
      bool in_window = false;
      bool well_inside = false;
      for (const ObservingWindow& w : night.windows) {
        in_window = in_window || (jd >= w.jd_begin - second_days && jd <= w.jd_end + second_days);
        well_inside =
            well_inside || (jd >= w.jd_begin + second_days && jd <= w.jd_end - second_days);
      }
      if (high && dark) {
        ++minutes_inside;
        EXPECT_TRUE(in_window) << "JD " << jd;
      } else {
        EXPECT_FALSE(well_inside) << "JD " << jd;
      }
    }
    // The short windows last under two minutes, and each holds a minute;
    // the reasons hold at every minute.
    if (std::string(n.name).find("for_a_minute") != std::string::npos) {
      ASSERT_EQ(night.windows.size(), 1u);
      EXPECT_LT(night.windows[0].jd_end - night.windows[0].jd_begin, 2 * minute_days);
    }
    if (reason_begins.empty()) {
      EXPECT_GE(minutes_inside, 1);
    } else if (reason_begins == "no darkness") {
      EXPECT_FALSE(dark_at_some_minute);
    } else {
      EXPECT_FALSE(high_at_some_minute);
    }
  }
}

// A run of nights shares one Moon track and one track of Neptune's sight;
// each night comes out bit for bit as planned alone, its windows, Triton's
// ends, farthest minute and elongation, and the Moon's rise, set and parts.
TEST(NightsSharingTracks, AreEachNightPlannedAlone) {
  const Site site{50, 10, 200};
  const double first_noon = night_noon_containing(2461041.5, site);  // 2026-01-01
  constexpr int nights = 12;
  const SkyTrack track(first_noon, first_noon + nights);
  // Begun at other instants than the nights' noons: the nodes lie on a grid
  // of their own, whatever the first instant.
  const MoonTrack moon_track(first_noon - 0.3, first_noon + nights);
  const NeptuneSightTrack sight_track(first_noon - 1.37, first_noon + nights + 1);
  const auto same_moon = [](const MoonAt& a, const MoonAt& b) {
    return a.jd == b.jd && a.altitude_deg == b.altitude_deg &&
           a.neptune_distance_deg == b.neptune_distance_deg && a.fraction_lit == b.fraction_lit &&
           a.up == b.up;
  };
  std::size_t windows = 0;
  for (const bool light_time : {true, false}) {
    NightRules rules;
    rules.light_time = light_time;
    for (int n = 0; n < nights; ++n) {
      SCOPED_TRACE("night " + std::to_string(n) + (light_time ? "" : ", geometric"));
      const ObservingNight alone = plan_night(track, site, first_noon + n, rules);
      const ObservingNight shared =
          plan_night(track, moon_track, sight_track, site, first_noon + n, rules);
      EXPECT_EQ(shared.moon.moonrise, alone.moon.moonrise);
      EXPECT_EQ(shared.moon.moonset, alone.moon.moonset);
      EXPECT_TRUE(same_moon(shared.moon.midnight, alone.moon.midnight));
      ASSERT_EQ(shared.windows.size(), alone.windows.size());
      for (std::size_t w = 0; w < alone.windows.size(); ++w) {
        const ObservingWindow& a = alone.windows[w];
        const ObservingWindow& b = shared.windows[w];
        EXPECT_EQ(b.jd_begin, a.jd_begin);
        EXPECT_EQ(b.jd_end, a.jd_end);
        EXPECT_EQ(b.triton_farthest.jd, a.triton_farthest.jd);
        EXPECT_EQ(b.triton_farthest.separation_arcsec, a.triton_farthest.separation_arcsec);
        EXPECT_EQ(b.triton_end.separation_arcsec, a.triton_end.separation_arcsec);
        ASSERT_EQ(b.greatest_elongation.has_value(), a.greatest_elongation.has_value());
        if (a.greatest_elongation) {
          EXPECT_EQ(b.greatest_elongation->minute, a.greatest_elongation->minute);
        }
        EXPECT_TRUE(same_moon(shared.moon.windows[w].begin, alone.moon.windows[w].begin));
        EXPECT_TRUE(same_moon(shared.moon.windows[w].end, alone.moon.windows[w].end));
        ++windows;
      }
    }
  }
  EXPECT_GE(windows, 12u);  // the nights of January have windows to compare
}

}  // namespace
}  // namespace trident
