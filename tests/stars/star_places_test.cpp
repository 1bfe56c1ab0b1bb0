#include "stars/star_places.hpp"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stars/shipped_catalogue.hpp"

namespace trident {
namespace {

using testing::shipped_catalogue;

constexpr double arcsecond = 1.0;  // offsets are in arc-seconds
constexpr double arcsecond_rad = ERFA_DAS2R;

struct Vec {
  double v[3];
};

Vec unit(const Vec& a) {
  const double length = std::sqrt(a.v[0] * a.v[0] + a.v[1] * a.v[1] + a.v[2] * a.v[2]);
  return {{a.v[0] / length, a.v[1] / length, a.v[2] / length}};
}

// A star's place at an instant by another road than the library's: the
// straight line of its space motion in Cartesian form (the direction of
// p + μ t, with no radial velocity), the Earth's barycentric position
// times the parallax taken off, first-order aberration by the Earth's
// barycentric velocity, light deflection left out (under 0.01″ away from the
// Sun), then into the intermediate system by the CIRS matrix of date.
struct HandPlace {
  double ra_epoch = 0, dec_epoch = 0;  // radians, ICRS at the epoch, barycentric
  double ra_cirs = 0, dec_cirs = 0;    // radians
};

HandPlace hand_place(const CatalogueStar& star, double jd_tt) {
  const double ra = star.ra_deg * ERFA_DD2R;
  const double dec = star.dec_deg * ERFA_DD2R;
  const Vec p{{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)}};
  const Vec east{{-std::sin(ra), std::cos(ra), 0}};
  const Vec north{{-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)}};
  const double years = (jd_tt - ERFA_DJ00) / ERFA_DJY;
  const double mu_east = star.pm_ra_mas_per_year / 1000 * arcsecond_rad * years;
  const double mu_north = star.pm_dec_mas_per_year / 1000 * arcsecond_rad * years;
  Vec moved;
  for (int i = 0; i < 3; ++i) moved.v[i] = p.v[i] + mu_east * east.v[i] + mu_north * north.v[i];
  moved = unit(moved);
  HandPlace place;
  eraC2s(moved.v, &place.ra_epoch, &place.dec_epoch);

  double earth_helio[2][3];
  double earth_bary[2][3];
  eraEpv00(ERFA_DJ00, jd_tt - ERFA_DJ00, earth_helio, earth_bary);
  const double parallax = star.parallax_mas / 1000 * arcsecond_rad;
  Vec seen;
  for (int i = 0; i < 3; ++i) seen.v[i] = moved.v[i] - parallax * earth_bary[0][i];
  seen = unit(seen);
  // The Earth's velocity in units of the speed of light.
  const double c_au_per_day = ERFA_DAYSEC / ERFA_AULT;
  double along = 0;
  Vec beta;
  for (int i = 0; i < 3; ++i) {
    beta.v[i] = earth_bary[1][i] / c_au_per_day;
    along += seen.v[i] * beta.v[i];
  }
  Vec aberrated;
  for (int i = 0; i < 3; ++i) aberrated.v[i] = seen.v[i] + beta.v[i] - along * seen.v[i];
  aberrated = unit(aberrated);
  double to_cirs[3][3];
  eraC2i06a(ERFA_DJ00, jd_tt - ERFA_DJ00, to_cirs);
  Vec cirs;
  eraRxp(to_cirs, aberrated.v, cirs.v);
  eraC2s(cirs.v, &place.ra_cirs, &place.dec_cirs);
  return place;
}

struct Instant {
  const char* name;
  double jd_ut;
};
// Neptune in 2026 (at opposition and at quadrature) and in 2049; each star
// within half a degree of it, and the fastest star of the band (van Maanen's
// star, 3″ a year, parallax 0.23″) carried as far.
const Instant instants[] = {
    {"2026 October, opposition", 2461307.5},
    {"2026 December, quadrature", 2461398.29},
    {"2049 March", 2470000.5},
};

std::vector<std::uint32_t> stars_to_check(const StarCatalogue& catalogue,
                                          const GeocentricSky& sky) {
  std::vector<std::uint32_t> stars;
  for (const StarPlace& place : stars_near_neptune(catalogue, sky, 1800, 99)) {
    stars.push_back(place.star);
  }
  for (std::uint32_t i = 0; i < catalogue.stars.size(); ++i) {
    if (catalogue.stars[i].hip == 3829) stars.push_back(i);
  }
  return stars;
}

TEST(StarPlaces, ApparentPlacesAgreeWithAnIndependentRoad) {
  const StarCatalogue& catalogue = shipped_catalogue();
  for (const Instant& instant : instants) {
    SCOPED_TRACE(instant.name);
    const GeocentricSky sky = geocentric_sky(instant.jd_ut);
    const std::vector<std::uint32_t> stars = stars_to_check(catalogue, sky);
    ASSERT_GE(stars.size(), 3u);
    for (const std::uint32_t star : stars) {
      SCOPED_TRACE(star);
      const StarPlace place = star_place(catalogue, star, sky);
      const HandPlace hand = hand_place(catalogue.stars[star], sky.jd_tt);
      EXPECT_LT(eraSeps(place.ra_epoch_deg * ERFA_DD2R, place.dec_epoch_deg * ERFA_DD2R,
                        hand.ra_epoch, hand.dec_epoch) /
                    arcsecond_rad,
                0.01);
      EXPECT_LT(eraSeps(place.ra_cirs_rad, place.dec_cirs_rad, hand.ra_cirs, hand.dec_cirs) /
                    arcsecond_rad,
                0.1);
    }
  }
}

TEST(StarPlaces, OffsetsFromNeptuneAgreeWithSeparationAndPositionAngle) {
  const StarCatalogue& catalogue = shipped_catalogue();
  for (const Instant& instant : instants) {
    SCOPED_TRACE(instant.name);
    const GeocentricSky sky = geocentric_sky(instant.jd_ut);
    const std::vector<StarPlace> near = stars_near_neptune(catalogue, sky, 1800, 99);
    ASSERT_FALSE(near.empty());
    double previous = 0;
    for (const StarPlace& place : near) {
      SCOPED_TRACE(place.star);
      // The independent road's star, measured from the same Neptune along
      // the great circle.
      const HandPlace hand = hand_place(catalogue.stars[place.star], sky.jd_tt);
      const double separation =
          eraSeps(sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad, hand.ra_cirs, hand.dec_cirs) /
          arcsecond_rad;
      const double angle =
          eraPas(sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad, hand.ra_cirs, hand.dec_cirs);
      EXPECT_NEAR(place.east, separation * std::sin(angle), 1 * arcsecond);
      EXPECT_NEAR(place.north, separation * std::cos(angle), 1 * arcsecond);
      EXPECT_NEAR(place.separation, separation, 1 * arcsecond);
      EXPECT_NEAR(place.position_angle, eraAnp(angle) * ERFA_DR2D, 1.0 / 60);
      EXPECT_LE(place.separation, 1800);
      EXPECT_GE(place.separation, previous);  // nearest first
      previous = place.separation;
    }
  }
}

TEST(StarPlaces, NearNeptuneKeepsTheStarsWithinTheRadiusAndTheLimit) {
  const StarCatalogue& catalogue = shipped_catalogue();
  const GeocentricSky sky = geocentric_sky(2461398.29);
  // Every star of the catalogue, placed one by one, against the lookup.
  std::size_t expected = 0;
  for (std::uint32_t i = 0; i < catalogue.stars.size(); ++i) {
    if (catalogue.stars[i].magnitude > 8) continue;
    if (star_place(catalogue, i, sky).separation <= 5400) ++expected;
  }
  const std::vector<StarPlace> near = stars_near_neptune(catalogue, sky, 5400, 8);
  EXPECT_EQ(near.size(), expected);
  for (const StarPlace& place : near) EXPECT_LE(catalogue.stars[place.star].magnitude, 8);
}

}  // namespace
}  // namespace trident
