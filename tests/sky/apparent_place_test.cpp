// Neptune's geocentric place against the JPL-based reference (DE431 through
// the Swiss Ephemeris), 48 instants over 1800–2200, and the Sun's through
// the twilight times of the events test.

#include "sky/apparent_place.hpp"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sky/delta_t.hpp"
#include "sky/reference_csv.hpp"
#include "sky/sky_track.hpp"

namespace trident {
namespace {

constexpr double arcsecond = 1.0 / 3600.0;
constexpr double mas = arcsecond / 1000;
constexpr double deg = ERFA_DD2R;

double separation_deg(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * deg, dec1 * deg, ra2 * deg, dec2 * deg) / deg;
}

TEST(NeptunePlace, WithinTwelveArcsecondsOfTheJplReference) {
  const auto rows = testing::read_reference_csv("neptune-sky.csv");
  ASSERT_GE(rows.size(), 40u);
  std::vector<double> apparent_errors;
  for (const auto& row : rows) {
    const double jd = row.number("jd_ut");
    SCOPED_TRACE("JD " + row["jd_ut"]);
    ASSERT_TRUE(sky_covers(jd));
    const NeptunePlace n = geocentric_sky(jd).neptune;
    const double apparent = separation_deg(n.ra_apparent_deg, n.dec_apparent_deg,
                                           row.number("ra_app_deg"), row.number("dec_app_deg"));
    const double j2000 = separation_deg(n.ra_j2000_deg, n.dec_j2000_deg, row.number("ra_icrs_deg"),
                                        row.number("dec_icrs_deg"));
    EXPECT_LT(apparent, 12 * arcsecond);
    EXPECT_LT(j2000, 12 * arcsecond);
    // The apparent-place steps themselves agree to milliarcseconds, so the
    // offset of the apparent place is that of the astrometric one.
    EXPECT_NEAR(apparent, j2000, 20 * mas);
    EXPECT_NEAR(n.distance_au, row.number("distance_lt_au"), 0.002);
    apparent_errors.push_back(apparent);
  }
  std::nth_element(apparent_errors.begin(), apparent_errors.begin() + apparent_errors.size() / 2,
                   apparent_errors.end());
  EXPECT_LT(apparent_errors[apparent_errors.size() / 2], 7 * arcsecond);
}

TEST(NeptunePlace, MagnitudeAndDiameterAtOpposition) {
  // 2026-09-26: Neptune at opposition, 28.9 au away and 29.9 au from the
  // Sun: +7.7 and 2.4″ by the almanacs.
  const NeptunePlace n = geocentric_sky(2461309.5).neptune;
  EXPECT_NEAR(n.magnitude_v, 7.7, 0.05);
  EXPECT_NEAR(n.diameter_arcsec, 2.36, 0.03);
  EXPECT_GT(n.elongation_deg, 175);
}

TEST(SkyTrack, AgreesWithTheFullComputationBetweenNodes) {
  const double first = 2460676.5;
  const SkyTrack track(first, first + 3);
  for (double offset = 0.013; offset < 3; offset += 0.1371) {
    const double jd = first + offset;
    SCOPED_TRACE(jd);
    const GeocentricSky full = geocentric_sky(jd);
    const GeocentricSky fast = track.at(jd);
    const double r2d = 1 / deg;
    EXPECT_LT(separation_deg(full.neptune.ra_cirs_rad * r2d, full.neptune.dec_cirs_rad * r2d,
                             fast.neptune.ra_cirs_rad * r2d, fast.neptune.dec_cirs_rad * r2d),
              1 * mas);
    EXPECT_LT(separation_deg(full.sun.ra_cirs_rad * r2d, full.sun.dec_cirs_rad * r2d,
                             fast.sun.ra_cirs_rad * r2d, fast.sun.dec_cirs_rad * r2d),
              1 * mas);
    EXPECT_NEAR(full.equation_of_origins_rad, fast.equation_of_origins_rad, 0.5 * mas * deg);
    EXPECT_EQ(full.earth_rotation_rad, fast.earth_rotation_rad);
  }
}

TEST(DeltaT, MatchesMeasuredValuesAndJoinsItsPieces) {
  struct Measured {
    double year;
    double delta_t_s;  // IERS / USNO measured ΔT
    double tolerance_s;
  };
  const Measured measured[] = {{1900.0, -2.7, 1},   {1950.0, 29.1, 1},   {1975.0, 45.5, 1},
                               {2000.0, 63.8, 0.5}, {2010.0, 66.1, 1.5}, {2020.0, 69.4, 3}};
  for (const Measured& m : measured) {
    EXPECT_NEAR(delta_t_seconds(m.year), m.delta_t_s, m.tolerance_s) << m.year;
  }
  // The pieces meet without a jump a clock would notice.
  for (const double edge : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0,
                            2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(delta_t_seconds(edge - 1e-9), delta_t_seconds(edge), 1.0) << edge;
  }
  // On 1 January 2000 TT − UTC was 32.184 s + 32 s of TAI − UTC.
  EXPECT_NEAR((tt_of_ut(2451545.0) - 2451545.0) * 86400, 64.184, 0.01);
  const Instant j2000 = instant_of_ut(2451545.0);
  EXPECT_EQ(j2000.jd_ut, 2451545.0);
  EXPECT_NEAR((j2000.jd_tt - j2000.jd_ut) * 86400, 64.184, 0.01);
}

}  // namespace
}  // namespace trident
