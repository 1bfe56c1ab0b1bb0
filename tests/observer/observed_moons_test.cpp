// One instant through the observer's row: the same offsets as the view's
// path, the known geometry at J2000, the sky conventions (east and north,
// position angle from north through east), the side of Neptune, and the
// agreement with an outside ephemeris of the moons.

#include "observer/observed_moons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/moons_jpl.hpp"
#include "time/instant.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

constexpr double arcsecond_tolerance = 1e-4;  // arc-seconds, for values quoted to 5 or 6 digits

struct InstantCase {
  const char* name;
  double t_now;  // Julian centuries from J2000
};
const InstantCase instants[] = {
    {"j2000", 0.0},        {"year_1990", -0.0949486652977413},
    {"year_2024", 0.2467}, {"year_minus_3000", -50.0},
    {"year_12000", 100.0},
};

class SameOffsetsAsTheView : public ::testing::TestWithParam<InstantCase> {};

// The view computes the offsets at a full redraw with these very calls
// (its own moons, or the telescope's with light time); the row must hold
// them unchanged, to the last bit, in both modes.
TEST_P(SameOffsetsAsTheView, BitForBit) {
  const double t = GetParam().t_now;
  const NeptuneGeometry neptune = neptune_ephemeris(t);
  const std::array<SkyOffset, 2> geometric =
      moon_sky_offsets(t, moon_time_arguments(t), neptune, 0);
  const std::array<SkyOffset, 2> delayed =
      telescope_moon_sky_offsets(
          t, moon_time_arguments(t, neptune.geo_distance * light_time_days_per_au), neptune, 0)
          .offsets;
  const EphemerisRow row = observe_instant(t, false);
  const EphemerisRow row_light = observe_instant(t, true);
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(row.moons[m].offset.depth, geometric[m].depth);
    EXPECT_EQ(row.moons[m].offset.sky_x, geometric[m].sky_x);
    EXPECT_EQ(row.moons[m].offset.sky_y, geometric[m].sky_y);
    EXPECT_EQ(row_light.moons[m].offset.depth, delayed[m].depth);
    EXPECT_EQ(row_light.moons[m].offset.sky_x, delayed[m].sky_x);
    EXPECT_EQ(row_light.moons[m].offset.sky_y, delayed[m].sky_y);
  }
  EXPECT_EQ(row.neptune.geo_distance, neptune.geo_distance);
  // Light time moves the moons, never Neptune.
  EXPECT_EQ(row_light.neptune.geo_distance, neptune.geo_distance);
  EXPECT_NE(row_light.moons[0].offset.sky_x, row.moons[0].offset.sky_x);
}

// east = sep · sin PA and north = sep · cos PA: the angle runs from north
// through east, whichever quadrant the moon is in.
TEST_P(SameOffsetsAsTheView, PositionAngleRunsFromNorthThroughEast) {
  const EphemerisRow row = observe_instant(GetParam().t_now, false);
  for (const ObservedMoon& moon : row.moons) {
    const double angle = moon.position_angle * 3.14159265358979 / 180;
    EXPECT_GE(moon.position_angle, 0);
    EXPECT_LT(moon.position_angle, 360);
    EXPECT_NEAR(moon.separation * std::sin(angle), moon.east, 1e-6 * moon.separation);
    EXPECT_NEAR(moon.separation * std::cos(angle), moon.north, 1e-6 * moon.separation);
  }
}

INSTANTIATE_TEST_SUITE_P(Instants, SameOffsetsAsTheView, ::testing::ValuesIn(instants),
                         [](const auto& info) { return std::string(info.param.name); });

// Triton at J2000, north up: sky_x 6.48391 disk radii to the plot's right
// (west) and sky_y 9.47976 up (north), at 31.084797 AU.
TEST(ObserveInstant, TritonAtJ2000) {
  const EphemerisRow row = observe_instant(0, false);
  const ObservedMoon& triton = row.moons[0];
  EXPECT_NEAR(triton.east, -6.48391 * 33.5 / 31.084797, arcsecond_tolerance);
  EXPECT_NEAR(triton.north, 9.47976 * 33.5 / 31.084797, arcsecond_tolerance);
  EXPECT_NEAR(triton.separation, 12.37743, arcsecond_tolerance);
  // North-west of Neptune.
  EXPECT_NEAR(triton.position_angle, 325.6289, 1e-3);
  EXPECT_EQ(triton.side, MoonSide::in_front);  // depth 8.60099 toward the observer
  EXPECT_NEAR(row.pole_position_angle_deg, 351.703, 1e-3);
  EXPECT_NEAR(row.times.jd_now, 2451545.0, 1e-9);
  // The legend's "MAG= 13.62" and "MAG= 18.86".
  EXPECT_NEAR(triton.magnitude, -1.24 + 14.86113, 1e-5);
  EXPECT_NEAR(row.moons[1].magnitude, 4 + 14.86113, 1e-5);
}

TEST(MoonSide, FromDepthAndDiskEllipse) {
  struct Case {
    const char* name;
    SkyOffset offset;  // depth, sky_x, sky_y in disk radii
    MoonSide expected;
  };
  const Case cases[] = {
      {"in front of the centre", {5, 0, 0}, MoonSide::in_front},
      {"depth zero counts as in front", {0, 0, 0}, MoonSide::in_front},
      {"behind the centre", {-5, 0, 0}, MoonSide::hidden},
      {"behind the equator's limb", {-5, 1, 0}, MoonSide::hidden},
      {"behind, just past the limb", {-5, 1.000001, 0}, MoonSide::behind},
      {"behind, inside the polar radius", {-5, 0, 0.977}, MoonSide::hidden},
      {"behind, past the polar radius", {-5, 0, 0.978}, MoonSide::behind},
      // Inside the rectangle that bounds the disk but off the ellipse.
      {"behind a corner of the bounding box", {-5, 0.9, -0.9}, MoonSide::behind},
      {"behind, far out", {-5, 14, 3}, MoonSide::behind},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moon_side(c.offset), c.expected) << c.name;
  }
}

// The outside authority: offsets from the JPL satellite ephemerides on the
// J2000 equator, light time included, over five decades (moons-jpl.csv) and
// fifteen (moons-jpl-wide.csv). The bounds are those the first states for
// the view's model, and those of what a telescope shows; the figures are
// printed for the docs.
struct ErrorFigures {
  double median = 0;
  double p95 = 0;
  double largest = 0;
};

ErrorFigures figures(std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  const auto at = [&](double q) {
    return errors[static_cast<std::size_t>(std::ceil(q * errors.size())) - 1];
  };
  return {at(0.5), at(0.95), errors.back()};
}

TEST(ObserveInstant, AgreesWithTheJplReference) {
  struct Mode {
    const char* name;
    bool light_time;
    double bound[2];  // arc-seconds, Triton and Nereid
  };
  const Mode modes[] = {{"geometric", false, {3.5, 75}}, {"light-time", true, {0.01, 1}}};
  const char* moon_names[] = {"Triton", "Nereid"};
  for (const char* file : {"moons-jpl.csv", "moons-jpl-wide.csv"}) {
    const std::vector<testing::MoonsReferenceRow> reference = testing::read_moons_reference(file);
    ASSERT_GT(reference.size(), 250u) << file;
    for (const Mode& mode : modes) {
      std::vector<double> errors[2];
      for (const testing::MoonsReferenceRow& ref : reference) {
        const EphemerisRow row = turned_to_j2000(
            observe_instant((ref.jd - jd_j2000) / days_per_century, mode.light_time));
        for (int m = 0; m < 2; ++m) {
          errors[m].push_back(
              std::hypot(row.moons[m].east - ref.east[m], row.moons[m].north - ref.north[m]));
        }
      }
      for (int m = 0; m < 2; ++m) {
        const ErrorFigures f = figures(errors[m]);
        std::cout << file << " " << mode.name << " " << moon_names[m] << ": median " << f.median
                  << "\", 95% " << f.p95 << "\", largest " << f.largest << "\" over "
                  << reference.size() << " instants\n";
        EXPECT_LE(f.largest, mode.bound[m]) << file << " " << mode.name << " " << moon_names[m];
      }
    }
  }
}

// Turned to the J2000 pole, a row keeps every separation and its side, and
// its angles turn together: the pole by as much as each moon.
TEST(ObserveInstant, TurnedToJ2000KeepsSeparationsAndTurnsEveryAngleAlike) {
  for (const InstantCase& c : instants) {
    SCOPED_TRACE(c.name);
    const EphemerisRow of_date = observe_instant(c.t_now, true);
    const EphemerisRow j2000 = turned_to_j2000(of_date);
    const auto turn = [](double to, double from) { return std::remainder(to - from, 360.0); };
    const double pole_turn = turn(j2000.pole_position_angle_deg, of_date.pole_position_angle_deg);
    // Near the present a century of precession turns north by about half a
    // degree; the frame bias alone is 0.02″.
    if (std::fabs(c.t_now) <= 1) {
      EXPECT_LT(std::fabs(pole_turn), 0.6 * std::fabs(c.t_now) + 1e-5);
    }
    EXPECT_TRUE(std::isfinite(pole_turn));
    for (int m = 0; m < 2; ++m) {
      const ObservedMoon& a = of_date.moons[m];
      const ObservedMoon& b = j2000.moons[m];
      EXPECT_NEAR(std::hypot(b.east, b.north), a.separation, 1e-9 * a.separation);
      EXPECT_EQ(b.separation, a.separation);
      EXPECT_EQ(b.side, a.side);
      EXPECT_NEAR(turn(b.position_angle, a.position_angle), pole_turn, 1e-6);
    }
  }
}

// The search's quick separation, Neptune's sight from a track, against the
// exact one at instants drawn over Triton's fitted span: the elongations
// trust it to this bound when they decide a minute.
TEST(TritonSeparation, FromASightTrackWithinItsBoundOfTheExactOne) {
  std::mt19937_64 random(1850);
  std::uniform_real_distribution<double> first_jd(2396760.5, 2488000.5);
  for (int span = 0; span < 12; ++span) {
    const double first = std::floor(first_jd(random));
    const NeptuneSightTrack track(first, first + 30);
    for (double jd = first; jd <= first + 30; jd += 0.173) {
      const double t_now = t_of_jd(jd);
      ASSERT_NEAR(triton_separation(t_now, track), triton_separation(t_now, true),
                  triton_quick_error_arcsec)
          << "at JD " << std::to_string(jd);
    }
  }
}

}  // namespace
}  // namespace trident
