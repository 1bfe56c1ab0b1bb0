// Triton and Nereid against the sky of JPL's satellite ephemerides: offsets
// from Neptune's centre in arc-seconds, east and north, at instants from 1985
// to 2035 (tests/data/moons-jpl.csv, whose header states the bounds).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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

struct ReferenceRow {
  double jd = 0;
  double triton_east = 0, triton_north = 0;
  double nereid_east = 0, nereid_north = 0;
  double neptune_distance_au = 0;
};

std::vector<ReferenceRow> read_reference() {
  const std::string path = std::string(TRIDENT_REFERENCE_DIR) + "/moons-jpl.csv";
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  std::vector<ReferenceRow> rows;
  std::string line;
  bool header_seen = false;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!header_seen) {  // the column names
      header_seen = true;
      continue;
    }
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    ReferenceRow r;
    fields >> r.jd >> r.triton_east >> r.triton_north >> r.nereid_east >> r.nereid_north >>
        r.neptune_distance_au;
    if (fields) {
      rows.push_back(r);
    } else {
      ADD_FAILURE() << "unreadable row: " << line;
    }
  }
  return rows;
}

// The separation on the sky between each moon as the program shows it, north
// up, and as the reference has it, arc-seconds, one entry per row.
struct ReferenceErrors {
  std::vector<double> triton;
  std::vector<double> nereid;
};

// light_time_factor 0 takes the moons at the instant shown; 1 takes them one
// light time earlier, as the light that reaches the Earth left them.
ReferenceErrors reference_errors(double light_time_factor) {
  ReferenceErrors errors;
  for (const ReferenceRow& row : read_reference()) {
    const double t_now = moon_test::centuries_of(row.jd);
    const NeptuneGeometry neptune = neptune_ephemeris(t_now);
    const double light_time_days = light_time_factor * neptune.geo_distance * light_time_days_per_au;
    const auto offsets =
        moon_sky_offsets(t_now, moon_time_arguments(t_now, light_time_days), neptune, 0);
    // Disk radii to arc-seconds seen from the Earth; east is to the plot's left.
    const double scale = disk_radius / neptune.geo_distance;
    const auto separation = [&](const SkyOffset& o, double east, double north) {
      return std::hypot(-o.sky_x * scale - east, o.sky_y * scale - north);
    };
    errors.triton.push_back(separation(offsets[0], row.triton_east, row.triton_north));
    errors.nereid.push_back(separation(offsets[1], row.nereid_east, row.nereid_north));
  }
  return errors;
}

// The median, 95th percentile and largest of a set of errors, printed for the
// record.
void report(const char* name, std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  const auto at = [&](double fraction) {
    return errors[static_cast<std::size_t>(std::lround(fraction * (errors.size() - 1)))];
  };
  std::ostringstream text;
  text.precision(3);
  text << std::fixed << "median " << at(0.5) << "″, 95th percentile " << at(0.95) << "″, max "
       << errors.back() << "″ over " << errors.size() << " rows";
  std::cout << name << ": " << text.str() << '\n';
  testing::Test::RecordProperty(name, text.str());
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

}  // namespace
}  // namespace trident
