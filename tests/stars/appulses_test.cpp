#include "stars/appulses.hpp"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "stars/shipped_catalogue.hpp"

namespace trident {
namespace {

using testing::shipped_catalogue;

constexpr double minute = 1.0 / 1440;
constexpr double jd_2026 = 2461041.5;  // 2026-01-01 0 h UT
constexpr double within = 120;         // arc-seconds

std::vector<Appulse> appulses_of(double jd_start, double jd_end) {
  std::vector<Appulse> found;
  find_appulses(shipped_catalogue(), jd_start, jd_end, within, 10.5, [&](const Appulse& appulse) {
    found.push_back(appulse);
    return true;
  });
  return found;
}

TEST(Appulses, EachIsTheLeastSeparationMinuteByMinute) {
  const std::vector<Appulse> found = appulses_of(jd_2026, jd_2026 + 365);
  ASSERT_GE(found.size(), 3u);
  double previous = 0;
  for (const Appulse& appulse : found) {
    SCOPED_TRACE(appulse.jd_ut);
    EXPECT_LE(appulse.place.separation, within);
    EXPECT_GT(appulse.jd_ut, previous);  // in the order of time
    previous = appulse.jd_ut;
    // Every minute of the two hours either side, each placed on its own.
    for (int m = -120; m <= 120; ++m) {
      if (m == 0) continue;
      const double separation =
          star_place_at(shipped_catalogue(), appulse.place.star, appulse.jd_ut + m * minute)
              .separation;
      ASSERT_GT(separation, appulse.place.separation) << "minute " << m;
    }
  }
}

TEST(Appulses, NoneIsMissedBetweenTheDailySteps) {
  // Neptune sampled every three hours (it moves under 20″ in that time):
  // each star that comes within 100″ at a sample must be found, and none
  // found that stays beyond 120″ + 20″ at every sample.
  const double jd_end = jd_2026 + 365;
  std::map<std::uint32_t, double> least;
  for (double jd = jd_2026; jd <= jd_end; jd += 0.125) {
    for (const StarPlace& place :
         stars_near_neptune(shipped_catalogue(), geocentric_sky(jd), 200, 10.5)) {
      auto [it, added] = least.emplace(place.star, place.separation);
      if (!added) it->second = std::fmin(it->second, place.separation);
    }
  }
  std::set<std::uint32_t> found;
  for (const Appulse& appulse : appulses_of(jd_2026, jd_end)) found.insert(appulse.place.star);
  for (const auto& [star, separation] : least) {
    if (separation <= 100) {
      EXPECT_EQ(found.count(star), 1u) << "star " << star;
    }
  }
  for (const std::uint32_t star : found) {
    ASSERT_EQ(least.count(star), 1u) << "star " << star;
    EXPECT_LE(least[star], within + 20) << "star " << star;
  }
}

TEST(Appulses, NeptuneMovesLessThanTheSearchsReachInADay) {
  // Two years, two conjunctions among them, where it moves fastest; the
  // search keeps each star within reach at the daily sample nearest its pass.
  double fastest = 0;
  GeocentricSky before = geocentric_sky(jd_2026);
  for (double jd = jd_2026 + 1; jd <= jd_2026 + 730; jd += 1) {
    const GeocentricSky sky = geocentric_sky(jd);
    fastest = std::fmax(fastest, eraSeps(before.neptune.ra_cirs_rad, before.neptune.dec_cirs_rad,
                                         sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad) *
                                     ERFA_DR2AS);
    before = sky;
  }
  EXPECT_GT(fastest, 20);
  EXPECT_LT(fastest, neptune_daily_reach_arcsec / 2);
}

TEST(Appulses, APassCutByTheSpansEndIsNotOne) {
  const std::vector<Appulse> year = appulses_of(jd_2026, jd_2026 + 365);
  ASSERT_FALSE(year.empty());
  const Appulse& first = year.front();
  // Around it, the same minute; ending or starting an hour short of it, none.
  const std::vector<Appulse> around = appulses_of(first.jd_ut - 0.5, first.jd_ut + 0.5);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0].jd_ut, first.jd_ut);
  EXPECT_EQ(around[0].place.star, first.place.star);
  EXPECT_TRUE(appulses_of(first.jd_ut - 3, first.jd_ut - 60 * minute).empty());
  EXPECT_TRUE(appulses_of(first.jd_ut + 60 * minute, first.jd_ut + 3).empty());
}

}  // namespace
}  // namespace trident
