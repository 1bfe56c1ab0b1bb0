// The moons as a telescope shows them, against the sky of JPL's satellite
// ephemerides: offsets from Neptune's centre on the J2000 equator, light time
// included, at 300 instants from 1900 to 2049 (tests/data/moons-jpl-wide.csv)
// and 296 from 1985 to 2034 (tests/data/moons-jpl.csv). Both files' headers
// say where they came from. The program's offsets are toward the pole of
// date; they are turned to the J2000 pole before they are compared.

#include "moons/telescope_moons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/moons_jpl.hpp"
#include "moons/moon_instants.hpp"
#include "moons/moon_table.hpp"
#include "moons/nereid_fitted.hpp"

namespace trident {
namespace {

constexpr double arcsecond = 1;  // offsets are compared in arc-seconds

// What a telescope shows must hold at every instant of both files.
constexpr double triton_bound = 0.5 * arcsecond;
constexpr double nereid_bound = 1.0 * arcsecond;

using ReferenceRow = testing::MoonsReferenceRow;

std::vector<ReferenceRow> read_reference(const std::string& name) {
  return testing::read_moons_reference(name);
}

// One instant as a telescope shows it, or as the view's own theories place
// the moons one light-time earlier: arc-seconds toward the J2000 pole.
struct Seen {
  double east[2] = {};
  double north[2] = {};
  double depth[2] = {};
  NereidTheory nereid_theory = NereidTheory::view;
};

Seen seen_at(double jd, bool telescope) {
  const double t_now = moon_test::centuries_of(jd);
  const NeptuneGeometry neptune = neptune_ephemeris(t_now);
  const MoonTimes times = moon_time_arguments(t_now, neptune.geo_distance * light_time_days_per_au);
  TelescopeMoons moons;
  if (telescope) {
    moons = telescope_moon_sky_offsets(t_now, times, neptune, 0);
  } else {
    moons.offsets = moon_sky_offsets(t_now, times, neptune, 0);
    moons.nereid_theory = NereidTheory::view;
  }
  const double angle = pole_of_date_angle_at(neptune, times.jd_now);
  Seen seen;
  seen.nereid_theory = moons.nereid_theory;
  for (int m = 0; m < 2; ++m) {
    // Disk radii to arc-seconds; north up, east is to the plot's left.
    const SkyOffset& o = moons.offsets[m];
    const double scale = disk_radius / neptune.geo_distance;
    const PlaneXY j2000 = offsets_to_j2000(-o.sky_x * scale, o.sky_y * scale, angle);
    seen.east[m] = j2000.x;
    seen.north[m] = j2000.y;
    seen.depth[m] = o.depth;
  }
  return seen;
}

// Median, 95th percentile and largest, printed for the record.
void report(const std::string& name, std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  const auto at = [&](double q) {
    return errors[static_cast<std::size_t>(std::ceil(q * errors.size())) - 1];
  };
  std::ostringstream text;
  text.precision(3);
  text << std::fixed << "median " << at(0.5) << "″, 95th percentile " << at(0.95) << "″, largest "
       << errors.back() << "″ over " << errors.size() << " instants";
  std::cout << name << ": " << text.str() << '\n';
  ::testing::Test::RecordProperty(name, text.str());
}

class TelescopeReference : public ::testing::TestWithParam<const char*> {};

TEST_P(TelescopeReference, BothMoonsWithinTheirBoundsAtEveryInstant) {
  const std::vector<ReferenceRow> rows = read_reference(GetParam());
  ASSERT_GT(rows.size(), 250u);
  std::vector<double> errors[2];
  std::vector<double> view_errors[2];
  for (const ReferenceRow& ref : rows) {
    SCOPED_TRACE(::testing::Message() << "JD " << std::fixed << ref.jd);
    const Seen seen = seen_at(ref.jd, true);
    const Seen view = seen_at(ref.jd, false);
    ASSERT_EQ(seen.nereid_theory, NereidTheory::fitted);
    for (int m = 0; m < 2; ++m) {
      errors[m].push_back(std::hypot(seen.east[m] - ref.east[m], seen.north[m] - ref.north[m]));
      view_errors[m].push_back(
          std::hypot(view.east[m] - ref.east[m], view.north[m] - ref.north[m]));
    }
    EXPECT_LE(errors[moon_triton].back(), triton_bound);
    EXPECT_LE(errors[moon_nereid].back(), nereid_bound);
  }
  const std::string file = GetParam();
  report(file + " Triton, telescope", errors[moon_triton]);
  report(file + " Nereid, telescope (fitted)", errors[moon_nereid]);
  report(file + " Nereid, the view's theory one light-time earlier", view_errors[moon_nereid]);
}

INSTANTIATE_TEST_SUITE_P(Files, TelescopeReference,
                         ::testing::Values("moons-jpl-wide.csv", "moons-jpl.csv"),
                         [](const auto& info) {
                           return std::string(info.param).find("wide") != std::string::npos
                                      ? std::string("wide_1900_2049")
                                      : std::string("five_decades_1985_2034");
                         });

// The reference's flag says which is nearer the Earth, the moon or
// Neptune's centre; the sign of the depth must say the same. The wide file
// carries the flags (moons-jpl.csv gives no moon distances).
TEST(TelescopeMoons, FrontOrBehindAsTheReferenceDistancesSay) {
  const std::vector<ReferenceRow> rows = read_reference("moons-jpl-wide.csv");
  ASSERT_GT(rows.size(), 250u);
  for (const ReferenceRow& ref : rows) {
    const Seen seen = seen_at(ref.jd, true);
    for (int m = 0; m < 2; ++m) {
      ASSERT_GE(ref.in_front[m], 0);
      EXPECT_EQ(seen.depth[m] > 0, ref.in_front[m] == 1)
          << (m == 0 ? "Triton" : "Nereid") << " at JD " << std::fixed << ref.jd;
    }
  }
}

// Outside the span of the fit the view's Nereid stands, to the last bit, and
// the answer says so; inside it, up to its edges, the fitted one.
TEST(TelescopeMoons, TheViewsNereidStandsOutsideTheFittedSpan) {
  struct Case {
    const char* name;
    double jd;
    NereidTheory expected;
  };
  const Case cases[] = {
      {"1850 January 1.0", nereid_fitted_first_jd, NereidTheory::fitted},
      {"an hour before", nereid_fitted_first_jd - 1.0 / 24, NereidTheory::view},
      {"2100 January 1.0", nereid_fitted_last_jd, NereidTheory::fitted},
      {"an hour after", nereid_fitted_last_jd + 1.0 / 24, NereidTheory::view},
      {"5000 years back", 2451545.0 - 5000 * 365.25, NereidTheory::view},
      {"the accepted span's far end", 38976545, NereidTheory::view},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = moon_test::centuries_of(c.jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t);
    const MoonTimes times = moon_time_arguments(t, neptune.geo_distance * light_time_days_per_au);
    const TelescopeMoons telescope = telescope_moon_sky_offsets(t, times, neptune, 0);
    const std::array<SkyOffset, 2> view = moon_sky_offsets(t, times, neptune, 0);
    EXPECT_EQ(telescope.nereid_theory, c.expected);
    // Triton is the view's theory whatever the instant.
    EXPECT_EQ(telescope.offsets[moon_triton].sky_x, view[moon_triton].sky_x);
    EXPECT_EQ(telescope.offsets[moon_triton].sky_y, view[moon_triton].sky_y);
    const SkyOffset& nereid = telescope.offsets[moon_nereid];
    ASSERT_TRUE(std::isfinite(nereid.depth) && std::isfinite(nereid.sky_x) &&
                std::isfinite(nereid.sky_y));
    if (c.expected == NereidTheory::view) {
      EXPECT_EQ(nereid.depth, view[moon_nereid].depth);
      EXPECT_EQ(nereid.sky_x, view[moon_nereid].sky_x);
      EXPECT_EQ(nereid.sky_y, view[moon_nereid].sky_y);
    } else {
      // Tens of arc-seconds apart, at most a few hundred.
      const double apart = std::hypot(nereid.sky_x - view[moon_nereid].sky_x,
                                      nereid.sky_y - view[moon_nereid].sky_y) *
                           disk_radius / neptune.geo_distance;
      EXPECT_GT(apart, 0.1 * arcsecond);
      EXPECT_LT(apart, 100 * arcsecond);
    }
  }
}

// South up the plot is turned by a half turn; the depth stays.
TEST(TelescopeMoons, SouthUpTurnsTheFittedNereidByAHalfTurn) {
  for (const double jd : {2433680.5, 2451545.0, 2460554.9, 2470000.25}) {
    const double t = moon_test::centuries_of(jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t);
    const MoonTimes times = moon_time_arguments(t, neptune.geo_distance * light_time_days_per_au);
    const SkyOffset north = telescope_moon_sky_offsets(t, times, neptune, 0).offsets[moon_nereid];
    const SkyOffset south = telescope_moon_sky_offsets(t, times, neptune, 1).offsets[moon_nereid];
    EXPECT_EQ(south.depth, north.depth) << jd;
    EXPECT_EQ(south.sky_x, -north.sky_x) << jd;
    EXPECT_EQ(south.sky_y, -north.sky_y) << jd;
  }
}

}  // namespace
}  // namespace trident
