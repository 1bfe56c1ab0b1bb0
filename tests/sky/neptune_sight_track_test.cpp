// Neptune's sight from its daily track against neptune_sight itself at the
// same instant: the direction, the distance and the light time, across the
// fitted moons' span and over the Earth's fastest swing about opposition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/neptune_sight.hpp"

namespace trident {
namespace {

constexpr double arcsec_per_radian = 206264.80624709636;
constexpr double km_per_au = 149597870.7;
constexpr double seconds_per_day = 86400;

double length(const Vec3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The angle between two directions, arc-seconds.
double angle_between_arcsec(const Vec3& a, const Vec3& b) {
  const Vec3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  return std::atan2(length(cross), dot) * arcsec_per_radian;
}

TEST(NeptuneSightTrack, WithinATenthOfAMicroArcSecondOfTheFullSight) {
  struct Span {
    const char* name;
    double jd_first;  // TT; the track runs 40 days from here
  } const spans[] = {
      {"the_span_s_first_days", 2396758.5},
      {"opposition_2024", 2460550.5},  // 2024 September 21
      {"conjunction_2025", 2460735.5},
      {"the_span_s_last_days", 2488029.5},
  };
  for (const Span& span : spans) {
    const NeptuneSightTrack track(span.jd_first, span.jd_first + 40);
    double worst_arcsec = 0;
    for (double jd = span.jd_first; jd <= span.jd_first + 40; jd += 0.0737) {
      SCOPED_TRACE(std::string(span.name) + " at JD " + std::to_string(jd));
      ASSERT_TRUE(track.covers(jd));
      const NeptuneSight full = neptune_sight(jd);
      const NeptuneSight fast = track.at(jd);
      worst_arcsec =
          std::max(worst_arcsec, angle_between_arcsec(fast.astrometric_au, full.astrometric_au));
      EXPECT_NEAR(length(fast.astrometric_au) * km_per_au, length(full.astrometric_au) * km_per_au,
                  0.001);
      EXPECT_NEAR(fast.light_time_days * seconds_per_day, full.light_time_days * seconds_per_day,
                  1e-8);
    }
    EXPECT_LT(worst_arcsec, 1e-7) << span.name;
  }
}

}  // namespace
}  // namespace trident
