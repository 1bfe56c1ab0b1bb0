#pragma once
// The geocentric geometry of Neptune: distance, the Earth's direction in the
// pole frame, the position angle of the pole and the magnitude term.
//
// Source: the Earth and Neptune of the mean elements (planet_elements.hpp,
// with their span and accuracy), turned from the ecliptic to the equator by
// the obliquity of J2000 (23.4392911°, geometry/constants.hpp). Neptune's
// pole is one fixed direction at every instant, right ascension 295.33° and
// declination 40.65° (pole_ra, pole_dec). The disk, its flattening and the
// ring are fixed sizes in plot units (an arc-second seen from 1 AU, 725.27
// km): an equatorial radius of 24 297 km, 1/1.0235 of it to the pole, and a
// ring of radius 61 813 km. The magnitude term is the inverse-square law of
// reflected light, 5 log10(r Δ).

#include "geometry/vectors.hpp"

namespace trident {

// Neptune's figure in plot units (one plot unit is one arc-second seen from 1 AU).
inline constexpr double disk_radius = 33.5;     // equatorial radius
inline constexpr double polar_ratio = 1.0235;   // equatorial over polar radius
inline constexpr double ring_radius = 85.2269;  // the ring circle, in the pole frame's equator

struct EarthInPoleFrame {
  double earth_lat_pf = 0;   // radians in (-π/2, π/2)
  double earth_lon_pf = 0;   // radians in [0, two_pi)
  Vec3 north_in_pole_frame;  // the celestial north pole in the pole frame
};

struct NeptuneGeometry {
  Vec3 geo_equatorial;      // Earth to Neptune, equatorial, AU
  double geo_distance = 0;  // AU
  double earth_lat_pf = 0;  // radians
  double earth_lon_pf = 0;  // radians
  Vec3 north_in_pole_frame;
  double pole_position_angle_rad = 0;  // radians from celestial north through east, [0, two_pi)
  double helio_distance = 0;           // Sun to Neptune, AU
  double distance_mag_term = 0;        // 5 log10(r Δ)
};

// The Earth seen from Neptune in the pole frame, from the Earth–Neptune vector.
EarthInPoleFrame earth_in_pole_frame(const Vec3& geo_equatorial);
// The same for the pole frame of any pole: `pole` maps equatorial vectors into it.
EarthInPoleFrame earth_in_pole_frame(const Vec3& geo_equatorial, const Mat3& pole);

// Position angle of Neptune's north pole on the sky, radians from celestial
// north through east, in [0, two_pi). `sky` maps pole-frame vectors to the
// sky frame (x toward the Earth, z toward the pole's side of the sky).
double pole_position_angle(const Mat3& sky, const Vec3& north_in_pole_frame);

// 5 log10(r Δ) with r = |neptune_helio| and Δ = geo_distance (both AU).
double magnitude_term(double helio_distance, double geo_distance);

// The whole geometry at T (Julian centuries from JD 2451545.0); geometric
// positions, no light time.
NeptuneGeometry neptune_ephemeris(double t_now);

}  // namespace trident
