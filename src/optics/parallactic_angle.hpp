#pragma once
// Where an object stands in an observer's sky: the sidereal time, the hour
// angle, the altitude and the parallactic angle. These are the classical
// spherical-astronomy formulas; they take the object's right ascension and
// declination of date as given, without refraction.

namespace trident {

// Greenwich mean sidereal time, radians in [0, 2π), at a Julian Day of UT
// (UT1 taken as UT: less than a second apart). The IAU 1982 expression
// (Meeus, Astronomical Algorithms, 2nd ed., eq. 12.4); within 0.1 s of the
// IAU 2006 one over 1800–2200.
double greenwich_mean_sidereal_time(double jd_ut);

// The local hour angle, radians in (−π, π]: west of the meridian positive.
// East longitude positive.
double hour_angle(double sidereal_time_greenwich, double east_longitude, double right_ascension);

// Altitude above the true horizon, radians, without refraction.
double altitude(double hour_angle, double declination, double latitude);

// The parallactic angle, radians in (−π, π]: the position angle of the
// zenith at the object, from north through east. tan q = sin H / (tan φ cos δ
// − sin δ cos H); 0 at the zenith itself, where it has no direction.
double parallactic_angle(double hour_angle, double declination, double latitude);

}  // namespace trident
