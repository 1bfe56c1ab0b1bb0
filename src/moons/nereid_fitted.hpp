#pragma once
// Nereid by a compact fitted theory: a mean-element ellipse whose elements
// carry secular rates and the main solar perturbation, the term in
// 2 (ϖ − λ☉) with a period of about 82 years. 21 numbers.
//
// Source: a least-squares fit to daily Neptune-centric positions of Nereid
// from the Swiss Ephemeris planetary-moon files, which derive from JPL's
// satellite ephemerides, 1900–2049. Against those positions, as a sky error
// at the true geocentric distance: 0.60″ largest and 0.04″ median over
// 1900–2049; 0.82″ largest over 2030–2049 when fitted on 1900–2029 alone;
// 0.51″ largest over 1850–1899, outside the fit. The largest errors fall
// near periapsis (|M| < 5°).
// Span: 1850–2100 (nereid_fitted_first_jd to nereid_fitted_last_jd). The
// fitted plane is empirical, not the physical Laplace plane, so the theory
// is not carried past that span; callers take the view's theory there.

#include "geometry/vectors.hpp"

namespace trident {

// The span in which the fitted theory is used, Julian Days (TT):
// 1850 January 1.0 and 2100 January 1.0.
inline constexpr double nereid_fitted_first_jd = 2396758.5;
inline constexpr double nereid_fitted_last_jd = 2488069.5;

// True from nereid_fitted_first_jd to nereid_fitted_last_jd, both included.
bool in_nereid_fitted_span(double jd_tt);

// The fitted elements at one instant. Angles in degrees, as the theory
// writes them; none is reduced to one turn except mean_anomaly.
struct NereidFittedElements {
  double sun_longitude = 0;     // λ☉, the Sun's mean longitude seen from Neptune
  double node_0 = 0;            // Ω₀, the node before the periodic terms
  double peri_longitude_0 = 0;  // ϖ₀, the longitude of periapsis before them
  double arg_f = 0;             // F = 2 (ϖ₀ − λ☉)
  double arg_g = 0;             // G = 2 (Ω₀ − λ☉)
  double semi_major_km = 0;     // a
  double ecc = 0;               // e
  double incl = 0;              // i, to the fitted reference plane
  double node = 0;              // Ω, on that plane
  double peri_longitude = 0;    // ϖ
  double arg_peri = 0;          // ω = ϖ − Ω
  double mean_anomaly = 0;      // M, reduced to (−180°, 180°]
};

// The elements at jd_tt, a Julian Day in TT.
NereidFittedElements nereid_fitted_elements(double jd_tt);

// The eccentric anomaly E of E − e sin E = M, radians, for M in radians
// within (−π, π] and 0 ≤ e < 1: Newton's method from E = M + 0.85 e sign(M),
// which converges for every such M and e.
double nereid_eccentric_anomaly(double mean_anomaly_rad, double ecc);

// Nereid minus Neptune's centre at jd_tt (a Julian Day in TT), km,
// geometric, on the J2000 (ICRF) equator. For what a telescope shows, give
// it the instant one light-time earlier.
Vec3 nereid_fitted_position(double jd_tt);

}  // namespace trident
