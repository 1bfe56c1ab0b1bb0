#include "sky/neptune_sight.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace trident {

namespace {

// ERFA's planet numbers in eraPlan94.
constexpr int erfa_earth_moon_barycentre = 3;
constexpr int erfa_neptune = 8;
// Each pass of the light-time iteration shrinks τ's error by a factor of
// about 50 000 (Neptune moves 5.4 km/s): from four hours to a quarter of a
// second, where Neptune is 1.4 km off, and then to microseconds.
constexpr int light_time_passes = 2;
// Light's time across one AU, days.
constexpr double light_days_per_au = ERFA_AULT / ERFA_DAYSEC;

double length(const Vec3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

NeptuneSight neptune_sight(double jd_tt) {
  // The Earth-Moon barycentre stands for the Earth's centre: 4700 km apart,
  // they see Nereid's offsets differ by less than 0.001″. eraPlan94 warns
  // (status 1) outside 1000-3000 and still gives a value.
  double earth_helio[2][3];
  eraPlan94(jd_tt, 0, erfa_earth_moon_barycentre, earth_helio);

  NeptuneSight sight;
  for (int pass = 0; pass < light_time_passes; ++pass) {
    // Heliocentric places serve: the Sun's own motion about the barycentre
    // in one light-time is under 200 km.
    double neptune_helio[2][3];
    eraPlan94(jd_tt - sight.light_time_days, 0, erfa_neptune, neptune_helio);
    Vec3& v = sight.astrometric_au;
    v.x = neptune_helio[0][0] - earth_helio[0][0];
    v.y = neptune_helio[0][1] - earth_helio[0][1];
    v.z = neptune_helio[0][2] - earth_helio[0][2];
    sight.light_time_days = length(v) * light_days_per_au;
  }
  return sight;
}

namespace {

// Interpolation reads nodes k-2 to k+3 about the instant between nodes k
// and k+1.
constexpr int sight_nodes_before = 2;
constexpr int sight_nodes_after = 3;
constexpr int sight_points = sight_nodes_before + 1 + sight_nodes_after;

}  // namespace

NeptuneSightTrack::NeptuneSightTrack(double jd_first, double jd_last)
    : jd_first_(jd_first), jd_last_(jd_last) {
  jd_origin_ = std::floor(jd_first / node_days) * node_days - sight_nodes_before * node_days;
  const auto count = static_cast<std::size_t>(std::floor((jd_last - jd_origin_) / node_days)) + 1 +
                     sight_nodes_after;
  nodes_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    nodes_.push_back(neptune_sight(jd_origin_ + static_cast<double>(k) * node_days));
  }
}

NeptuneSight NeptuneSightTrack::at(double jd_tt) const {
  const double position = (jd_tt - jd_origin_) / node_days;
  const double k = std::clamp(std::floor(position), static_cast<double>(sight_nodes_before),
                              static_cast<double>(nodes_.size() - 1 - sight_nodes_after));
  const auto base = static_cast<std::size_t>(k) - sight_nodes_before;
  // Lagrange weights at u for nodes at -2 .. 3.
  const double u = position - k;
  double weights[sight_points];
  for (int i = 0; i < sight_points; ++i) {
    const double node_i = i - sight_nodes_before;
    double w = 1;
    for (int j = 0; j < sight_points; ++j) {
      if (j == i) continue;
      const double node_j = j - sight_nodes_before;
      w *= (u - node_j) / (node_i - node_j);
    }
    weights[i] = w;
  }
  NeptuneSight sight;
  for (int i = 0; i < sight_points; ++i) {
    const NeptuneSight& node = nodes_[base + static_cast<std::size_t>(i)];
    sight.astrometric_au.x += weights[i] * node.astrometric_au.x;
    sight.astrometric_au.y += weights[i] * node.astrometric_au.y;
    sight.astrometric_au.z += weights[i] * node.astrometric_au.z;
    sight.light_time_days += weights[i] * node.light_time_days;
  }
  return sight;
}

Mat3 j2000_to_mean_of_date(double jd_tt) {
  double rpb[3][3];
  eraLtpb(eraEpj(jd_tt, 0), rpb);
  Mat3 m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m(r, c) = rpb[r][c];
  }
  return m;
}

Vec3 mean_of_date_to_j2000(const Vec3& v_date, double jd_tt) {
  return mean_of_date_to_j2000(v_date, j2000_to_mean_of_date(jd_tt));
}

Vec3 mean_of_date_to_j2000(const Vec3& v_date, const Mat3& m) {
  // The inverse of a rotation is its transpose.
  Vec3 out;
  for (int c = 0; c < 3; ++c) out[c] = m(0, c) * v_date.x + m(1, c) * v_date.y + m(2, c) * v_date.z;
  return out;
}

double pole_of_date_angle(const Vec3& direction_j2000, double jd_tt) {
  return pole_of_date_angle(direction_j2000, j2000_to_mean_of_date(jd_tt));
}

double pole_of_date_angle(const Vec3& direction_j2000, const Mat3& m) {
  // The pole of date in J2000 coordinates is the matrix's third row.
  double pole[3] = {m(2, 0), m(2, 1), m(2, 2)};
  double direction[3] = {direction_j2000.x, direction_j2000.y, direction_j2000.z};
  double ra = 0;
  double dec = 0;
  eraC2s(direction, &ra, &dec);
  double pole_ra = 0;
  double pole_dec = 0;
  eraC2s(pole, &pole_ra, &pole_dec);
  return eraPas(ra, dec, pole_ra, pole_dec);
}

}  // namespace trident
