#pragma once
// ΔT = TT − UT1, the difference between the uniform time of the ephemerides
// and the time kept by the Earth's rotation (the user's clock, taken as UT1).
//
// Source: the polynomials of Espenak and Meeus (2006), "Five Millennium Canon
// of Solar Eclipses", NASA TP-2006-214141, fitted to Morrison and Stephenson
// (2004) before 1955 and to the measured values of 1955–2005, extrapolated
// after 2005. Uncertainty: under 1 s over 1800–2005; the extrapolation runs
// about 5 s high in 2025 and the future rotation is unknown, by a minute or
// more after 2100. At a given UT the Earth's rotation, and so every altitude
// and event time, does not depend on ΔT; 10 s of ΔT move Neptune's place by
// under 0.01″.

#include "time/instant.hpp"

namespace trident {

// ΔT in seconds at a decimal year (2026.5 is mid-2026) of the Gregorian
// calendar's mean year.
double delta_t_seconds(double year);

// The decimal year of a Julian Day (UT): J2000.0 plus Julian years.
double decimal_year_of(double jd_ut);

// The moment at a Julian Day in UT, its TT from this ΔT.
Instant instant_of_ut(double jd_ut);

// The Julian Day in TT of a Julian Day in UT.
double tt_of_ut(double jd_ut);

}  // namespace trident
