#include "sky/neptune_sight.hpp"

#include <erfa.h>
#include <erfam.h>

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
