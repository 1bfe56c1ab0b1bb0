// Triton and Nereid against the sky of JPL's satellite ephemerides: offsets
// from Neptune's centre in arc-seconds, east and north, at instants from 1985
// to 2035 (tests/data/moons-jpl.csv, whose header states the bounds), and
// Neptune's distance, which sets the scale, the light time and the magnitudes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "data/moons_jpl.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_instants.hpp"
#include "moons/sky_offsets.hpp"

namespace trident {
namespace {

constexpr double arcsecond = 1;  // offsets are compared in arc-seconds

// The bounds of the reference's header: at every row, Triton within 3.5″ and
// Nereid within 75″ as the theories stand; with the moons taken one light
// time earlier, Triton within 0.5″.
constexpr double triton_bound = 3.5 * arcsecond;
constexpr double nereid_bound = 75 * arcsecond;
constexpr double triton_bound_with_light_time = 0.5 * arcsecond;
// Neptune's distance from the Earth, AU, at every row.
constexpr double distance_bound_au = 0.08;

// The separation on the sky between each moon as the program shows it, north
// up, and as the reference has it, arc-seconds, one entry per row.
struct ReferenceErrors {
  std::vector<double> triton;
  std::vector<double> nereid;
  std::vector<double> distance_au;  // Neptune's distance from the Earth, AU
};

// light_time_factor 0 takes the moons at the instant shown; 1 takes them one
// light time earlier, as the light that reaches the Earth left them.
ReferenceErrors reference_errors(double light_time_factor) {
  ReferenceErrors errors;
  for (const testing::MoonsReferenceRow& row : testing::read_moons_reference()) {
    const double t_now = moon_test::centuries_of(row.jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t_now);
    const double light_time_days =
        light_time_factor * neptune.geo_distance * light_time_days_per_au;
    const auto offsets =
        moon_sky_offsets(t_now, moon_time_arguments(t_now, light_time_days), neptune, 0);
    // Disk radii to arc-seconds seen from the Earth; east is to the plot's left.
    const double scale = disk_radius / neptune.geo_distance;
    const auto separation = [&](const SkyOffset& o, double east, double north) {
      return std::hypot(-o.sky_x * scale - east, o.sky_y * scale - north);
    };
    errors.triton.push_back(separation(offsets[0], row.east[0], row.north[0]));
    errors.nereid.push_back(separation(offsets[1], row.east[1], row.north[1]));
    errors.distance_au.push_back(std::fabs(neptune.geo_distance - row.neptune_distance_au));
  }
  return errors;
}

// The median, 95th percentile and largest of a set of errors, printed for the
// record.
void report(const char* name, std::vector<double> errors, const char* unit = "″") {
  std::sort(errors.begin(), errors.end());
  const auto at = [&](double fraction) {
    return errors[static_cast<std::size_t>(std::lround(fraction * (errors.size() - 1)))];
  };
  std::ostringstream text;
  text.precision(3);
  text << std::fixed << "median " << at(0.5) << unit << ", 95th percentile " << at(0.95) << unit
       << ", max " << errors.back() << unit << " over " << errors.size() << " rows";
  std::cout << name << ": " << text.str() << '\n';
  ::testing::Test::RecordProperty(name, text.str());
}

TEST(ReferenceSky, MoonsAtTheInstantShown) {
  const ReferenceErrors errors = reference_errors(0);
  ASSERT_FALSE(errors.triton.empty());
  report("Triton without light time", errors.triton);
  report("Nereid without light time", errors.nereid);
  for (std::size_t k = 0; k < errors.triton.size(); ++k) {
    EXPECT_LE(errors.triton[k], triton_bound) << "row " << k;
    EXPECT_LE(errors.nereid[k], nereid_bound) << "row " << k;
  }
}

TEST(ReferenceSky, MoonsOneLightTimeEarlier) {
  const ReferenceErrors errors = reference_errors(1);
  ASSERT_FALSE(errors.triton.empty());
  report("Triton with light time", errors.triton);
  report("Nereid with light time", errors.nereid);
  for (std::size_t k = 0; k < errors.triton.size(); ++k) {
    EXPECT_LE(errors.triton[k], triton_bound_with_light_time) << "row " << k;
  }
}

// Neptune's geometric distance from the Earth, which sets the plot's scale,
// the grid size, the light time and the magnitudes: the mean elements, which
// leave out the planets' perturbations, put Neptune 0.03 to 0.07 AU farther
// than the reference (under 0.3 % of some 30 AU), within 0.08 AU at every
// row. A fault in either planet's position (the Earth taken on the wrong side
// of the Sun, the Sun's distance instead of the Earth's, Neptune's semi-major
// axis one per cent off) moves it by 0.3 AU to 2 AU.
TEST(ReferenceSky, NeptunesDistance) {
  const ReferenceErrors errors = reference_errors(0);
  ASSERT_FALSE(errors.distance_au.empty());
  report("Neptune's distance", errors.distance_au, " AU");
  for (std::size_t k = 0; k < errors.distance_au.size(); ++k) {
    EXPECT_LE(errors.distance_au[k], distance_bound_au) << "row " << k;
  }
}

}  // namespace
}  // namespace trident
