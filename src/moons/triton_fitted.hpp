#pragma once
// Triton by a fitted theory: a circular orbit on a plane that turns about a
// fixed pole. The orbit is inclined 156.833° to the plane whose pole, on the
// J2000 equator, is at RA 299.414°, Dec 43.449° (Neptune's mean pole within
// 0.05°, the axis that Neptune's spin and Triton's orbit turn about
// together); its ascending node on that plane goes round once in 688 years,
// and Triton goes round from that node once in 5.876717 days. 8 numbers:
// the radius, the pole's two angles, the inclination, and the node's and
// Triton's angles at J2000 with their daily rates.
//
// Source: a least-squares fit to 25 071 Neptune-centric positions of Triton
// from the Swiss Ephemeris planetary-moon files, which derive from JPL's
// satellite ephemerides, every 2.91372 days (the hour of day moving on) from
// 1850 January 2 to 2049 December 31 (tools/fit/triton_fit.py). Against those
// positions, the miss in space seen at Neptune's true geocentric distance:
// 0.0023″ largest and 0.0007″ median over 1850–2050. Fitted on the even
// years of 1860–2039 alone: 0.0019″ largest on the odd years, 0.0026″ over
// 1850–1859 and 0.0014″ over 2040–2050, all held out. Fitted on 1850–1999
// alone: 0.0034″ largest over 2025–2050, half a century past its data.
// Seen from the Earth as the telescope mode shows it (telescope_moons.hpp),
// against 300 instants of 1850–2050 (tests/data/moons-jpl-1850-2050.csv):
// 0.003″ largest, 0.001″ median, the separation 0.0004″ small on average.
// Span: 1850–2100 (triton_fitted_first_jd to triton_fitted_last_jd), the
// span of the fitted Nereid; after 2050 the theory is carried past its data,
// which the fit on 1850–1999 shows costs thousandths of an arc-second.

#include "geometry/vectors.hpp"

namespace trident {

// The span in which the fitted theory is used, Julian Days (TT):
// 1850 January 1.0 and 2100 January 1.0.
inline constexpr double triton_fitted_first_jd = 2396758.5;
inline constexpr double triton_fitted_last_jd = 2488069.5;

// True from triton_fitted_first_jd to triton_fitted_last_jd, both included.
bool in_triton_fitted_span(double jd_tt);

// Triton minus Neptune's centre at jd_tt (a Julian Day in TT), km,
// geometric, on the J2000 (ICRF) equator. For what a telescope shows, give
// it the instant one light-time earlier.
Vec3 triton_fitted_position(double jd_tt);

}  // namespace trident
