// The sky columns of a table's rows, as the tables take them row by row
// (from a track when the rows are close), against each row computed in full:
// forward and backward in time, over more rows than one track holds, and up
// to the ends of the sky's span.

#include "observer/sky_columns.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "sky/apparent_place.hpp"

namespace trident {
namespace {

constexpr double mas_deg = 1.0 / 3600 / 1000;
constexpr double hour_days = 1.0 / 24;

double angle_difference_deg(double a, double b) {
  const double d = std::fmod(a - b, 360.0);
  return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
}

struct Rows {
  const char* name;
  double jd_first;   // UT, the first row
  double step_days;  // negative: back in time
  std::int64_t count;
};

const Rows tables[] = {
    {"hourly_for_a_week", 2461394.5, hour_days, 150},  // 2026-12-20
    {"hourly_back_for_a_week", 2461394.5, -hour_days, 150},
    {"hourly_for_a_month_and_more", 2461394.5, hour_days, 1000},
    {"each_minute", 2461394.5, 1.0 / 1440, 1000},
    {"past_the_sky_end", sky_jd_max - 5, hour_days, 200},
    {"back_past_the_sky_start", sky_jd_min + 5, -hour_days, 200},
};

class SkyColumnRows : public testing::TestWithParam<Rows> {};

TEST_P(SkyColumnRows, AreEachRowComputedInFull) {
  const Rows& rows = GetParam();
  const Site site{50, 10, 200};
  SkyColumnSource source(site, rows.step_days, rows.count);
  // Without a site the rows have Neptune's place alone, the same to the bit.
  SkyColumnSource without_site(std::nullopt, rows.step_days, rows.count);
  int outside = 0;
  for (std::int64_t i = 0; i < rows.count; ++i) {
    const double jd = rows.jd_first + static_cast<double>(i) * rows.step_days;
    const SkyColumns row = source.at(jd);
    const SkyColumns full = sky_columns_at(jd, site);
    const SkyColumns alone = without_site.at(jd);
    ASSERT_EQ(row.place.has_value(), full.place.has_value()) << "row " << i;
    ASSERT_EQ(alone.place.has_value(), row.place.has_value()) << "row " << i;
    ASSERT_FALSE(alone.neptune || alone.sun || alone.moon) << "row " << i;
    if (!full.place) {
      ++outside;
      continue;
    }
    ASSERT_TRUE(row.neptune && row.sun && full.neptune && full.sun);
    const NeptunePlace& n = *row.place;
    const NeptunePlace& f = *full.place;
    const NeptunePlace& a = *alone.place;
    for (const auto field : {&NeptunePlace::ra_apparent_deg, &NeptunePlace::dec_apparent_deg,
                             &NeptunePlace::ra_j2000_deg, &NeptunePlace::dec_j2000_deg,
                             &NeptunePlace::magnitude_v, &NeptunePlace::diameter_arcsec}) {
      ASSERT_EQ(a.*field, n.*field) << "row " << i;
    }
    SCOPED_TRACE("row " + std::to_string(i) + " at JD " + std::to_string(jd));
    EXPECT_LT(std::fabs(angle_difference_deg(n.ra_apparent_deg, f.ra_apparent_deg)), mas_deg);
    EXPECT_LT(std::fabs(n.dec_apparent_deg - f.dec_apparent_deg), mas_deg);
    EXPECT_LT(std::fabs(angle_difference_deg(n.ra_j2000_deg, f.ra_j2000_deg)), mas_deg);
    EXPECT_LT(std::fabs(n.dec_j2000_deg - f.dec_j2000_deg), mas_deg);
    EXPECT_NEAR(n.magnitude_v, f.magnitude_v, 1e-8);
    EXPECT_NEAR(n.diameter_arcsec, f.diameter_arcsec, 1e-8);
    EXPECT_NEAR(row.neptune->altitude_deg, full.neptune->altitude_deg, mas_deg);
    EXPECT_LT(std::fabs(angle_difference_deg(row.neptune->azimuth_deg, full.neptune->azimuth_deg)),
              10 * mas_deg);
    EXPECT_NEAR(row.sun->altitude_deg, full.sun->altitude_deg, mas_deg);
  }
  // The tables that run past an end of the span have empty rows there.
  const bool runs_out =
      rows.jd_first + static_cast<double>(rows.count) * rows.step_days > sky_jd_max ||
      rows.jd_first + static_cast<double>(rows.count) * rows.step_days < sky_jd_min;
  EXPECT_EQ(outside > 0, runs_out);
}

INSTANTIATE_TEST_SUITE_P(Tables, SkyColumnRows, testing::ValuesIn(tables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trident
