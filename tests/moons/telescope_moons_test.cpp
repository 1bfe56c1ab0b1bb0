// The moons as a telescope shows them, against the sky of JPL's satellite
// ephemerides: offsets from Neptune's centre on the J2000 equator, light time
// included, at 300 instants from 1850 to 2050
// (tests/data/moons-jpl-1850-2050.csv), 300 from 1900 to 2049
// (tests/data/moons-jpl-wide.csv) and 296 from 1985 to 2034
// (tests/data/moons-jpl.csv). The files' headers say where they came from. The program's offsets
// are toward the pole of date; they are turned to the J2000 pole before they are compared.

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
#include "moons/triton_fitted.hpp"

namespace trident {
namespace {

constexpr double arcsecond = 1;  // offsets are compared in arc-seconds

// What a telescope shows must hold at every instant of every file.
constexpr double triton_bound = 0.01 * arcsecond;
constexpr double nereid_bound = 1.0 * arcsecond;
// Triton's separation from Neptune, too large or too small on average: a
// bias of the orbit's size, which the errors' spread alone would hide.
constexpr double triton_mean_separation_bound = 0.05 * arcsecond;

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
  TritonTheory triton_theory = TritonTheory::view;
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
    moons.triton_theory = TritonTheory::view;
    moons.nereid_theory = NereidTheory::view;
  }
  const double angle = pole_of_date_angle_at(neptune, times.jd_now);
  Seen seen;
  seen.triton_theory = moons.triton_theory;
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
  double triton_separation_sum = 0;
  for (const ReferenceRow& ref : rows) {
    SCOPED_TRACE(::testing::Message() << "JD " << std::fixed << ref.jd);
    const Seen seen = seen_at(ref.jd, true);
    const Seen view = seen_at(ref.jd, false);
    ASSERT_EQ(seen.triton_theory, TritonTheory::fitted);
    ASSERT_EQ(seen.nereid_theory, NereidTheory::fitted);
    triton_separation_sum += std::hypot(seen.east[moon_triton], seen.north[moon_triton]) -
                             std::hypot(ref.east[moon_triton], ref.north[moon_triton]);
    for (int m = 0; m < 2; ++m) {
      errors[m].push_back(std::hypot(seen.east[m] - ref.east[m], seen.north[m] - ref.north[m]));
      view_errors[m].push_back(
          std::hypot(view.east[m] - ref.east[m], view.north[m] - ref.north[m]));
    }
    EXPECT_LE(errors[moon_triton].back(), triton_bound);
    EXPECT_LE(errors[moon_nereid].back(), nereid_bound);
  }
  const double triton_mean_separation = triton_separation_sum / rows.size();
  EXPECT_LT(std::fabs(triton_mean_separation), triton_mean_separation_bound);
  const std::string file = GetParam();
  std::cout << file << " Triton, telescope: separation " << triton_mean_separation
            << "″ off on average (positive: too far from Neptune)\n";
  report(file + " Triton, telescope (fitted)", errors[moon_triton]);
  report(file + " Triton, the view's theory one light-time earlier", view_errors[moon_triton]);
  report(file + " Nereid, telescope (fitted)", errors[moon_nereid]);
  report(file + " Nereid, the view's theory one light-time earlier", view_errors[moon_nereid]);
}

INSTANTIATE_TEST_SUITE_P(Files, TelescopeReference,
                         ::testing::Values("moons-jpl-1850-2050.csv", "moons-jpl-wide.csv",
                                           "moons-jpl.csv"),
                         [](const auto& info) {
                           const std::string name = info.param;
                           if (name.find("1850") != std::string::npos)
                             return std::string("two_centuries_1850_2050");
                           return name.find("wide") != std::string::npos
                                      ? std::string("wide_1900_2049")
                                      : std::string("five_decades_1985_2034");
                         });

// The reference's flag says which is nearer the Earth, the moon or
// Neptune's centre; the sign of the depth must say the same. The two wider
// files carry the flags (moons-jpl.csv gives no moon distances).
TEST(TelescopeMoons, FrontOrBehindAsTheReferenceDistancesSay) {
  std::vector<ReferenceRow> rows = read_reference("moons-jpl-wide.csv");
  const std::vector<ReferenceRow> centuries = read_reference("moons-jpl-1850-2050.csv");
  rows.insert(rows.end(), centuries.begin(), centuries.end());
  ASSERT_GT(rows.size(), 550u);
  for (const ReferenceRow& ref : rows) {
    const Seen seen = seen_at(ref.jd, true);
    for (int m = 0; m < 2; ++m) {
      ASSERT_GE(ref.in_front[m], 0);
      EXPECT_EQ(seen.depth[m] > 0, ref.in_front[m] == 1)
          << (m == 0 ? "Triton" : "Nereid") << " at JD " << std::fixed << ref.jd;
    }
  }
}

// Outside the fitted spans the view's moons stand, to the last bit, and the
// answer says so; inside them, up to their edges, the fitted ones. Both
// spans are 1850–2100.
TEST(TelescopeMoons, TheViewsMoonsStandOutsideTheFittedSpans) {
  ASSERT_EQ(triton_fitted_first_jd, nereid_fitted_first_jd);
  ASSERT_EQ(triton_fitted_last_jd, nereid_fitted_last_jd);
  struct Case {
    const char* name;
    double jd;
    bool fitted;
  };
  const Case cases[] = {
      {"1850 January 1.0", nereid_fitted_first_jd, true},
      {"an hour before", nereid_fitted_first_jd - 1.0 / 24, false},
      {"2100 January 1.0", nereid_fitted_last_jd, true},
      {"an hour after", nereid_fitted_last_jd + 1.0 / 24, false},
      {"5000 years back", 2451545.0 - 5000 * 365.25, false},
      {"the accepted span's far end", 38976545, false},
  };
  // How far apart the fitted and the view's theories may fall, arc-seconds:
  // the view's Triton is a few tenths off, its Nereid tens.
  const double least_apart[2] = {0.01 * arcsecond, 0.1 * arcsecond};
  const double most_apart[2] = {1 * arcsecond, 100 * arcsecond};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = moon_test::centuries_of(c.jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t);
    const MoonTimes times = moon_time_arguments(t, neptune.geo_distance * light_time_days_per_au);
    const TelescopeMoons telescope = telescope_moon_sky_offsets(t, times, neptune, 0);
    const std::array<SkyOffset, 2> view = moon_sky_offsets(t, times, neptune, 0);
    EXPECT_EQ(telescope.triton_theory, c.fitted ? TritonTheory::fitted : TritonTheory::view);
    EXPECT_EQ(telescope.nereid_theory, c.fitted ? NereidTheory::fitted : NereidTheory::view);
    // Triton alone is the same, to the last bit.
    const SkyOffset triton = telescope_triton_sky_offset(t, times, neptune, 0);
    EXPECT_EQ(triton.depth, telescope.offsets[moon_triton].depth);
    EXPECT_EQ(triton.sky_x, telescope.offsets[moon_triton].sky_x);
    EXPECT_EQ(triton.sky_y, telescope.offsets[moon_triton].sky_y);
    for (int m = 0; m < 2; ++m) {
      SCOPED_TRACE(m == moon_triton ? "Triton" : "Nereid");
      const SkyOffset& moon = telescope.offsets[m];
      ASSERT_TRUE(std::isfinite(moon.depth) && std::isfinite(moon.sky_x) &&
                  std::isfinite(moon.sky_y));
      if (!c.fitted) {
        EXPECT_EQ(moon.depth, view[m].depth);
        EXPECT_EQ(moon.sky_x, view[m].sky_x);
        EXPECT_EQ(moon.sky_y, view[m].sky_y);
      } else {
        const double apart = std::hypot(moon.sky_x - view[m].sky_x, moon.sky_y - view[m].sky_y) *
                             disk_radius / neptune.geo_distance;
        EXPECT_GT(apart, least_apart[m]);
        EXPECT_LT(apart, most_apart[m]);
      }
    }
  }
}

// South up the plot is turned by a half turn; the depth stays.
TEST(TelescopeMoons, SouthUpTurnsTheFittedMoonsByAHalfTurn) {
  for (const double jd : {2433680.5, 2451545.0, 2460554.9, 2470000.25}) {
    const double t = moon_test::centuries_of(jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t);
    const MoonTimes times = moon_time_arguments(t, neptune.geo_distance * light_time_days_per_au);
    const TelescopeMoons north = telescope_moon_sky_offsets(t, times, neptune, 0);
    const TelescopeMoons south = telescope_moon_sky_offsets(t, times, neptune, 1);
    for (int m = 0; m < 2; ++m) {
      EXPECT_EQ(south.offsets[m].depth, north.offsets[m].depth) << jd;
      EXPECT_EQ(south.offsets[m].sky_x, -north.offsets[m].sky_x) << jd;
      EXPECT_EQ(south.offsets[m].sky_y, -north.offsets[m].sky_y) << jd;
    }
  }
}

}  // namespace
}  // namespace trident
