// How well the moons' theory keeps Triton's time against JPL's: the
// offset of JPL's Triton from ours along Triton's path on the sky, in
// minutes of its motion. A greatest elongation's minute is the theory's; the
// true one comes earlier or later by this shift, the same at elongation as
// anywhere on the orbit, as it is an error of Triton's place along its orbit.
// The help and the docs state the bound held here.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

#include "data/moons_jpl.hpp"
#include "observer/observed_moons.hpp"
#include "time/julian_day.hpp"

namespace trident {
namespace {

constexpr double minute_days = 1.0 / 1440;
constexpr double days_per_year = 365.25;

// Each reference instant's error e and Triton's motion v on the sky (arc-
// seconds per minute, J2000 north): the least-squares shift along the path
// over many instants is Σ e·v / Σ |v|², which weighs the instants where
// Triton moves fastest across the sky, and where a shift shows best.
struct AlongPath {
  double year;
  double error_along;  // e·v
  double speed_squared;
};

std::vector<AlongPath> along_path(const char* file) {
  std::vector<AlongPath> rows;
  for (const testing::MoonsReferenceRow& ref : testing::read_moons_reference(file)) {
    const auto triton_at = [&](double jd) {
      return turned_to_j2000(observe_instant((jd - jd_j2000) / days_per_century, true)).moons[0];
    };
    const ObservedMoon at = triton_at(ref.jd);
    const ObservedMoon before = triton_at(ref.jd - minute_days);
    const ObservedMoon after = triton_at(ref.jd + minute_days);
    const double v_east = (after.east - before.east) / 2;
    const double v_north = (after.north - before.north) / 2;
    const double e_east = ref.east[0] - at.east;
    const double e_north = ref.north[0] - at.north;
    rows.push_back({2000 + (ref.jd - jd_j2000) / days_per_year, e_east * v_east + e_north * v_north,
                    v_east * v_east + v_north * v_north});
  }
  return rows;
}

TEST(ElongationTiming, TheTheoryKeepsTritonsTimeWithJplToHalfAMinute) {
  constexpr double bound_minutes = 0.5;
  constexpr double bin_years = 25;
  for (const char* file : {"moons-jpl.csv", "moons-jpl-wide.csv", "moons-jpl-1850-2050.csv"}) {
    const std::vector<AlongPath> rows = along_path(file);
    ASSERT_GT(rows.size(), 250u) << file;
    for (double from = 1850; from < 2050; from += bin_years) {
      double error_along = 0;
      double speed_squared = 0;
      int instants = 0;
      for (const AlongPath& row : rows) {
        if (row.year < from || row.year >= from + bin_years) continue;
        error_along += row.error_along;
        speed_squared += row.speed_squared;
        ++instants;
      }
      if (instants < 20) continue;
      const double shift_minutes = error_along / speed_squared;
      std::cout << file << " " << from << "-" << from + bin_years << ": JPL's Triton "
                << shift_minutes << " min along its path from ours, " << instants << " instants\n";
      EXPECT_LE(std::fabs(shift_minutes), bound_minutes) << file << " from " << from;
    }
  }
}

}  // namespace
}  // namespace trident
