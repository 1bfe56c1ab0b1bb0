#pragma once
// The angle constants of every computation. π is used with eight decimals,
// not to full precision, and every angle reduction inherits that period.

namespace trident {

inline constexpr double pi = 3.14159265;
inline constexpr double two_pi = 2 * pi;  // 6.2831853
// π to the full precision of a double, for the two places that need it: the
// precession angles, tabulated in arc-seconds, and the ring's short cut,
// which takes back the difference that the eight-decimal pi makes.
inline constexpr double full_precision_pi = 3.14159265358979323846;
inline constexpr double deg_to_rad = pi / 180;
// Obliquity of the ecliptic, radians.
inline constexpr double obliquity = 0.409092809;
// Right ascension and declination of Neptune's reference pole, radians,
// in the equatorial frame.
inline constexpr double pole_ra = 5.154435413;
inline constexpr double pole_dec = 0.709400386;

}  // namespace trident
