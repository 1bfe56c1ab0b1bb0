#include "sky/sky_track.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "sky/track_nodes.hpp"

namespace trident {

namespace {

// Interpolation reads nodes k-1 to k+2 around the instant.
constexpr int margin_nodes = 2;
constexpr double full_turn_rad = 6.283185307179586;
constexpr double full_turn_deg = 360.0;

// Interpolates values v[0..3]; an angle with period `turn` is unwrapped
// about v[1] first and wrapped back into [0, turn) after.
double interpolate(const CubicWeights& weights, const double (&v)[4], double turn) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    double value = v[i];
    if (turn > 0) {
      // Nodes a day apart lie far less than half a turn from each other.
      if (value - v[1] > 0.5 * turn) value -= turn;
      if (value - v[1] < -0.5 * turn) value += turn;
    }
    sum += weights.w[i] * value;
  }
  if (turn > 0) {
    if (sum < 0) sum += turn;
    if (sum >= turn) sum -= turn;
  }
  return sum;
}

// The four nodes about an instant (nodes k-1 to k+2 with k the last at or
// before it, kept off the track's ends) and the weights between them.
struct NodesAround {
  NodesAround(const std::vector<GeocentricSky>& nodes, double jd_origin, double node_days,
              double jd_ut) {
    const double position = (jd_ut - jd_origin) / node_days;
    const auto last_start = static_cast<double>(nodes.size() - 3);
    const double k = std::clamp(std::floor(position), 1.0, last_start);
    const auto base = static_cast<std::size_t>(k) - 1;
    weights = cubic_weights(position - k);
    for (std::size_t i = 0; i < 4; ++i) n[i] = &nodes[base + i];
  }
  // One field of the nodes, interpolated (an angle of period `turn`
  // unwrapped about node k).
  template <class Field>
  double each(Field field, double turn) const {
    const double v[4] = {field(*n[0]), field(*n[1]), field(*n[2]), field(*n[3])};
    return interpolate(weights, v, turn);
  }
  CubicWeights weights;
  const GeocentricSky* n[4];
};

// Neptune's place between the nodes about an instant.
NeptunePlace neptune_between(const NodesAround& around) {
  const auto each = [&](auto field, double turn) { return around.each(field, turn); };
  NeptunePlace neptune;
#define TRIDENT_EACH(name, turn) \
  neptune.name = each([](const GeocentricSky& s) { return s.neptune.name; }, turn)
  TRIDENT_EACH(ra_apparent_deg, full_turn_deg);
  TRIDENT_EACH(dec_apparent_deg, 0);
  TRIDENT_EACH(ra_j2000_deg, full_turn_deg);
  TRIDENT_EACH(dec_j2000_deg, 0);
  TRIDENT_EACH(ra_cirs_rad, full_turn_rad);
  TRIDENT_EACH(dec_cirs_rad, 0);
  TRIDENT_EACH(distance_au, 0);
  TRIDENT_EACH(sun_distance_au, 0);
  TRIDENT_EACH(elongation_deg, 0);
  TRIDENT_EACH(magnitude_v, 0);
  TRIDENT_EACH(diameter_arcsec, 0);
#undef TRIDENT_EACH
  return neptune;
}

}  // namespace

SkyTrack::SkyTrack(double jd_first, double jd_last) : SkyTrack(jd_first, jd_last, nullptr) {}

SkyTrack::SkyTrack(double jd_first, double jd_last, const SkyTrack& earlier)
    : SkyTrack(jd_first, jd_last, &earlier) {}

SkyTrack::SkyTrack(double jd_first, double jd_last, const SkyTrack* earlier) {
  jd_origin_ = std::floor(jd_first / node_days) * node_days - margin_nodes * node_days;
  const auto count =
      static_cast<std::size_t>(std::ceil((jd_last - jd_origin_) / node_days)) + 1 + margin_nodes;
  // Both origins are whole days, on one grid.
  nodes_ = track_nodes(jd_origin_, node_days, count, earlier ? &earlier->nodes_ : nullptr,
                       earlier ? earlier->jd_origin_ : 0, geocentric_sky);
}

GeocentricSky SkyTrack::at(double jd_ut) const {
  const NodesAround around(nodes_, jd_origin_, node_days, jd_ut);
  const auto each = [&](auto field, double turn) { return around.each(field, turn); };
  GeocentricSky sky = *around.n[1];
  sky.jd_ut = jd_ut;
  sky.jd_tt = each([](const GeocentricSky& s) { return s.jd_tt; }, 0);
  sky.earth_rotation_rad = eraEra00(ERFA_DJ00, jd_ut - ERFA_DJ00);
  sky.equation_of_origins_rad =
      each([](const GeocentricSky& s) { return s.equation_of_origins_rad; }, 0);
  sky.neptune = neptune_between(around);
#define TRIDENT_EACH(body, name, turn) \
  sky.body.name = each([](const GeocentricSky& s) { return s.body.name; }, turn)
  TRIDENT_EACH(sun, ra_apparent_deg, full_turn_deg);
  TRIDENT_EACH(sun, dec_apparent_deg, 0);
  TRIDENT_EACH(sun, ra_cirs_rad, full_turn_rad);
  TRIDENT_EACH(sun, dec_cirs_rad, 0);
  TRIDENT_EACH(sun, distance_au, 0);
#undef TRIDENT_EACH
  return sky;
}

NeptunePlace SkyTrack::neptune_at(double jd_ut) const {
  return neptune_between(NodesAround(nodes_, jd_origin_, node_days, jd_ut));
}

SkyTrack::CirsPlaces SkyTrack::cirs_at(double jd_ut) const {
  const NodesAround around(nodes_, jd_origin_, node_days, jd_ut);
  const auto each = [&](auto field, double turn) { return around.each(field, turn); };
  CirsPlaces places;
  places.earth_rotation_rad = eraEra00(ERFA_DJ00, jd_ut - ERFA_DJ00);
#define TRIDENT_EACH(name, body, field, turn) \
  places.name = each([](const GeocentricSky& s) { return s.body.field; }, turn)
  TRIDENT_EACH(neptune_ra_cirs_rad, neptune, ra_cirs_rad, full_turn_rad);
  TRIDENT_EACH(neptune_dec_cirs_rad, neptune, dec_cirs_rad, 0);
  TRIDENT_EACH(neptune_distance_au, neptune, distance_au, 0);
  TRIDENT_EACH(sun_ra_cirs_rad, sun, ra_cirs_rad, full_turn_rad);
  TRIDENT_EACH(sun_dec_cirs_rad, sun, dec_cirs_rad, 0);
  TRIDENT_EACH(sun_distance_au, sun, distance_au, 0);
#undef TRIDENT_EACH
  return places;
}

}  // namespace trident
