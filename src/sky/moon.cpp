#include "sky/moon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "sky/delta_t.hpp"
#include "sky/sky_events.hpp"
#include "sky/track_nodes.hpp"

namespace trident {

namespace {

constexpr double km_per_au = ERFA_DAU / 1000.0;
constexpr double moon_radius_km = 1737.4;
constexpr int wgs84 = 1;
constexpr double horizon_refraction_deg = 34.0 / 60;
constexpr double phase_sector_deg = 45.0;
constexpr int erfa_earth_moon_barycentre = 3;  // eraPlan94's number

}  // namespace

const char* moon_phase_name(MoonPhase phase) {
  switch (phase) {
    case MoonPhase::new_moon:
      return "New";
    case MoonPhase::waxing_crescent:
      return "Waxing Crescent";
    case MoonPhase::first_quarter:
      return "First Quarter";
    case MoonPhase::waxing_gibbous:
      return "Waxing Gibbous";
    case MoonPhase::full_moon:
      return "Full";
    case MoonPhase::waning_gibbous:
      return "Waning Gibbous";
    case MoonPhase::last_quarter:
      return "Last Quarter";
    case MoonPhase::waning_crescent:
      return "Waning Crescent";
  }
  return "";
}

MoonPhase moon_phase(double elongation_deg, bool east_of_sun) {
  // Sector 0 is New, 4 Full; the waning half counts back from 8.
  const int sector = static_cast<int>(std::floor(elongation_deg / phase_sector_deg + 0.5));
  if (sector <= 0) return MoonPhase::new_moon;
  if (sector >= 4) return MoonPhase::full_moon;
  return static_cast<MoonPhase>(east_of_sun ? sector : 8 - sector);
}

namespace {

// The Moon's geocentric apparent place at jd_tt in CIRS, km.
Vec3 moon_cirs_km(double jd_tt) {
  const double t1 = ERFA_DJ00;
  const double t2 = jd_tt - ERFA_DJ00;
  // The Moon where its light left it, 1.3 s earlier: moved back along
  // its velocity, which bends by under a metre in that time.
  double pv[2][3];
  eraMoon98(t1, t2, pv);
  const double light_days = eraPm(pv[0]) * ERFA_AULT / ERFA_DAYSEC;
  double position[3];
  for (int i = 0; i < 3; ++i) position[i] = pv[0][i] - light_days * pv[1][i];
  double distance_au = 0;
  double natural[3];
  eraPn(position, &distance_au, natural);

  // Annual aberration from the velocity of the Earth-Moon barycentre about
  // the Sun (eraPlan94): it differs from the Earth's about the solar
  // system's barycentre by some 25 m/s, 0.02″ of aberration, and costs a
  // fiftieth of the full series of the Earth's motion.
  double barycentre[2][3];
  eraPlan94(t1, t2, erfa_earth_moon_barycentre, barycentre);
  double velocity[3];
  for (int i = 0; i < 3; ++i) velocity[i] = barycentre[1][i] * ERFA_AULT / ERFA_DAYSEC;
  const double inverse_lorentz = std::sqrt(1 - eraPm(velocity) * eraPm(velocity));
  double proper[3];
  eraAb(natural, velocity, eraPm(barycentre[0]), inverse_lorentz, proper);

  double npb[3][3];
  eraPnm00b(t1, t2, npb);
  double x = 0;
  double y = 0;
  eraBpn2xy(npb, &x, &y);
  double to_cirs[3][3];
  eraC2ixys(x, y, eraS06(t1, t2, x, y), to_cirs);
  double cirs[3];
  eraRxp(to_cirs, proper, cirs);
  const double distance_km = distance_au * km_per_au;
  return {cirs[0] * distance_km, cirs[1] * distance_km, cirs[2] * distance_km};
}

GeocentricMoon moon_of(const Vec3& cirs_km, double sun_ra_cirs_rad, double sun_dec_cirs_rad,
                       double sun_distance_au) {
  double cirs[3] = {cirs_km.x, cirs_km.y, cirs_km.z};
  GeocentricMoon moon;
  double ra = 0;
  eraC2s(cirs, &ra, &moon.dec_cirs_rad);
  moon.ra_cirs_rad = eraAnp(ra);
  moon.distance_km = eraPm(cirs);
  const double elongation =
      eraSeps(moon.ra_cirs_rad, moon.dec_cirs_rad, sun_ra_cirs_rad, sun_dec_cirs_rad);
  moon.elongation_deg = elongation * ERFA_DR2D;
  moon.east_of_sun = std::sin(moon.ra_cirs_rad - sun_ra_cirs_rad) > 0;
  // Sun–Moon–Earth: the triangle of the Earth, the Moon and the Sun, the
  // angle at the Earth the elongation.
  const double distance_au = moon.distance_km / km_per_au;
  const double phase_angle = std::atan2(sun_distance_au * std::sin(elongation),
                                        distance_au - sun_distance_au * std::cos(elongation));
  moon.phase_angle_deg = phase_angle * ERFA_DR2D;
  moon.fraction_lit = (1 + std::cos(phase_angle)) / 2;
  return moon;
}

}  // namespace

GeocentricMoon geocentric_moon(double jd_tt, double sun_ra_cirs_rad, double sun_dec_cirs_rad,
                               double sun_distance_au) {
  return moon_of(moon_cirs_km(jd_tt), sun_ra_cirs_rad, sun_dec_cirs_rad, sun_distance_au);
}

MoonTrack::MoonTrack(double jd_first, double jd_last) : MoonTrack(jd_first, jd_last, nullptr) {}

MoonTrack::MoonTrack(double jd_first, double jd_last, const MoonTrack& earlier)
    : MoonTrack(jd_first, jd_last, &earlier) {}

MoonTrack::MoonTrack(double jd_first, double jd_last, const MoonTrack* earlier) {
  jd_origin_ = std::floor(jd_first / node_days) * node_days - margin_nodes * node_days;
  const auto count =
      static_cast<std::size_t>(std::ceil((jd_last - jd_origin_) / node_days)) + 1 + margin_nodes;
  // Both origins are whole quarter days, on one grid.
  nodes_ = track_nodes(jd_origin_, node_days, count, earlier ? &earlier->nodes_ : nullptr,
                       earlier ? earlier->jd_origin_ : 0,
                       [](double jd_ut) { return moon_cirs_km(tt_of_ut(jd_ut)); });
}

Vec3 MoonTrack::cirs_km(double jd_ut) const {
  const double position = (jd_ut - jd_origin_) / node_days;
  const auto last_start = static_cast<double>(nodes_.size() - 3);
  const double k = std::clamp(std::floor(position), 1.0, last_start);
  const auto base = static_cast<std::size_t>(k) - 1;
  const CubicWeights weights = cubic_weights(position - k);
  const double* w = weights.w;
  Vec3 v;
  for (int i = 0; i < 3; ++i) {
    v[i] = w[0] * nodes_[base][i] + w[1] * nodes_[base + 1][i] + w[2] * nodes_[base + 2][i] +
           w[3] * nodes_[base + 3][i];
  }
  return v;
}

namespace {

// The Moon's topocentric CIRS place: right ascension and declination,
// radians, and distance, km.
struct Topocentric {
  double ra_cirs_rad = 0;
  double dec_cirs_rad = 0;
  double distance_km = 0;
};

Topocentric topocentric_of(const Vec3& cirs_km, double earth_rotation_rad, const Site& site) {
  double geocentric[3] = {cirs_km.x, cirs_km.y, cirs_km.z};
  // The site in the terrestrial frame, km, turned by the Earth rotation
  // angle into CIRS (the hour angle's own reckoning in horizon_place).
  double terrestrial_m[3];
  eraGd2gc(wgs84, site.longitude_deg * ERFA_DD2R, site.latitude_deg * ERFA_DD2R, site.height_m,
           terrestrial_m);
  const double c = std::cos(earth_rotation_rad);
  const double s = std::sin(earth_rotation_rad);
  double observer_km[3] = {(terrestrial_m[0] * c - terrestrial_m[1] * s) / 1000,
                           (terrestrial_m[0] * s + terrestrial_m[1] * c) / 1000,
                           terrestrial_m[2] / 1000};
  double topocentric[3];
  eraPmp(geocentric, observer_km, topocentric);
  Topocentric place;
  double ra = 0;
  eraC2s(topocentric, &ra, &place.dec_cirs_rad);
  place.ra_cirs_rad = eraAnp(ra);
  place.distance_km = eraPm(topocentric);
  return place;
}

double semidiameter_deg(double distance_km) {
  return std::asin(moon_radius_km / distance_km) * ERFA_DR2D;
}

MoonSight sight_of(const Vec3& cirs_km, const GeocentricSky& sky, const Site& site) {
  const GeocentricMoon moon =
      moon_of(cirs_km, sky.sun.ra_cirs_rad, sky.sun.dec_cirs_rad, sky.sun.distance_au);
  const Topocentric place = topocentric_of(cirs_km, sky.earth_rotation_rad, site);
  MoonSight sight;
  sight.ra_cirs_rad = place.ra_cirs_rad;
  sight.dec_cirs_rad = place.dec_cirs_rad;
  sight.distance_km = place.distance_km;
  // The parallax is in the topocentric place already: no more to take off.
  sight.horizon =
      horizon_place(sight.ra_cirs_rad, sight.dec_cirs_rad, std::numeric_limits<double>::infinity(),
                    sky.earth_rotation_rad, site);
  sight.semidiameter_deg = semidiameter_deg(sight.distance_km);
  sight.fraction_lit = moon.fraction_lit;
  sight.phase = moon_phase(moon.elongation_deg, moon.east_of_sun);
  sight.neptune_distance_deg = eraSeps(sight.ra_cirs_rad, sight.dec_cirs_rad,
                                       sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad) *
                               ERFA_DR2D;
  return sight;
}

}  // namespace

MoonSight moon_sight(const GeocentricSky& sky, const Site& site) {
  return sight_of(moon_cirs_km(sky.jd_tt), sky, site);
}

MoonSight moon_sight(const GeocentricSky& sky, const MoonTrack& moon, const Site& site) {
  return sight_of(moon.cirs_km(sky.jd_ut), sky, site);
}

MoonFromCentre moon_from_centre(const GeocentricSky& sky) {
  const GeocentricMoon moon =
      geocentric_moon(sky.jd_tt, sky.sun.ra_cirs_rad, sky.sun.dec_cirs_rad, sky.sun.distance_au);
  MoonFromCentre centre;
  centre.fraction_lit = moon.fraction_lit;
  centre.phase = moon_phase(moon.elongation_deg, moon.east_of_sun);
  centre.neptune_distance_deg = eraSeps(moon.ra_cirs_rad, moon.dec_cirs_rad,
                                        sky.neptune.ra_cirs_rad, sky.neptune.dec_cirs_rad) *
                                ERFA_DR2D;
  return centre;
}

double moon_upper_limb_deg(const MoonSight& moon) {
  return moon.horizon.altitude_deg + moon.semidiameter_deg + horizon_refraction_deg;
}

double moon_upper_limb_deg(const MoonTrack& moon, double jd_ut, const Site& site) {
  // The Earth rotation angle as the sky track gives it; the topocentric
  // place and the altitude as moon_sight has them.
  const double earth_rotation = eraEra00(ERFA_DJ00, jd_ut - ERFA_DJ00);
  const Topocentric place = topocentric_of(moon.cirs_km(jd_ut), earth_rotation, site);
  const double altitude =
      geometric_altitude_deg(place.ra_cirs_rad, place.dec_cirs_rad,
                             std::numeric_limits<double>::infinity(), earth_rotation, site);
  return altitude + semidiameter_deg(place.distance_km) + horizon_refraction_deg;
}

MoonRiseSet moon_rise_set(const SkyTrack& /*track*/, const MoonTrack& moon, const Site& site,
                          double jd_from, double jd_to) {
  // Of the sky, the limb needs only the Earth's rotation, which it takes as
  // the track does.
  const std::function<double(double)> limb = [&](double jd) {
    return moon_upper_limb_deg(moon, jd, site);
  };
  return {first_crossing(limb, jd_from, jd_to, Crossing::upward),
          first_crossing(limb, jd_from, jd_to, Crossing::downward)};
}

}  // namespace trident
