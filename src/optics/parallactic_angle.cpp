/*
 * Leads from a Julian Day to an object's place in the local sky: sidereal time gives the hour
 * angle, from which altitude and parallactic angle follow independently. Angles are in radians
 * throughout.
 */
#include "optics/parallactic_angle.hpp"

#include <cmath>

namespace trident {

namespace {

constexpr double full_pi = 3.14159265358979323846;
constexpr double radians_per_degree = full_pi / 180;
constexpr double jd_j2000 = 2451545.0;
constexpr double days_per_century = 36525.0;

// An angle brought into (−π, π].
double signed_angle(double radians) {
  // remainder can return either −π or π; the next line keeps only π.
  double a = std::remainder(radians, 2 * full_pi);
  if (a <= -full_pi) a += 2 * full_pi;
  return a;
}

}  // namespace

double greenwich_mean_sidereal_time(double jd_ut) {
  const double days = jd_ut - jd_j2000;
  const double t = days / days_per_century;
  const double degrees =
      280.46061837 + 360.98564736629 * days + t * t * (0.000387933 - t / 38710000.0);
  // Whole turns are dropped while still in degrees. fmod keeps the sign of its argument, so
  // earlier dates can come out negative and need the added turn.
  const double radians = std::fmod(degrees, 360.0) * radians_per_degree;
  return radians < 0 ? radians + 2 * full_pi : radians;
}

double hour_angle(double sidereal_time_greenwich, double east_longitude, double right_ascension) {
  return signed_angle(sidereal_time_greenwich + east_longitude - right_ascension);
}

double altitude(double hour_angle, double declination, double latitude) {
  const double sine = std::sin(latitude) * std::sin(declination) +
                      std::cos(latitude) * std::cos(declination) * std::cos(hour_angle);
  // Rounding can push the sine just past 1, where asin gives NaN.
  return std::asin(std::fmax(-1.0, std::fmin(1.0, sine)));
}

double parallactic_angle(double hour_angle, double declination, double latitude) {
  // Multiplied through by cos φ so that the pole (tan φ infinite) stays finite.
  const double across = std::cos(latitude) * std::sin(hour_angle);
  const double along = std::sin(latitude) * std::cos(declination) -
                       std::cos(latitude) * std::sin(declination) * std::cos(hour_angle);
  // With signed zeros atan2 could return π here.
  if (across == 0 && along == 0) return 0;
  return std::atan2(across, along);
}

}  // namespace trident
