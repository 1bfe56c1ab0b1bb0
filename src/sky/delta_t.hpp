#pragma once
// ΔT = TT − UT1, the difference between the uniform time of the ephemerides
// and the time kept by the Earth's rotation (the user's clock, taken as UT1).
//
// From 1972 to the end of the leap-second table that ERFA carries (eraDat;
// it vouches for itself up to five years after its release, to the end of
// 2026 for ERFA 2.0) ΔT is TT − UTC = 32.184 s + (TAI − UTC), UT1 being
// taken for UTC: the user's clock is UTC, kept within 0.9 s of UT1, so
// this is right to 0.9 s and steps by a second with each leap second, as
// the clock does.
//
// Before 1972 and after the table: the polynomials of Espenak and Meeus
// (2006), "Five Millennium Canon of Solar Eclipses", NASA TP-2006-214141,
// fitted to Morrison and Stephenson (2004) before 1955 and to the measured
// values of 1955–2005, extrapolated after 2005 (about 6 s high by 2026).
// They meet the table without a jump: over 1962–1972 the polynomial is
// drawn by a growing share of its 0.07 s gap to the table's first value,
// and after the table it starts from the table's last value, the gap (about
// −6.5 s in 2027) shrinking in a straight line to nothing by 2150, where
// the polynomials hand over to the long-term parabola. Uncertainty: under
// 1 s over 1800–1972; the future rotation is unknown, by seconds within a
// decade and a minute or more after 2100. At a given UT the Earth's
// rotation, and so every altitude and event time, does not depend on ΔT;
// 10 s of ΔT move Neptune's place by under 0.01″ and the Sun's by 0.4″.
// The view keeps its own time scale and does not use this.

#include "time/instant.hpp"

namespace trident {

// ΔT in seconds at a Julian Day (UT).
double delta_t_seconds_at(double jd_ut);

// ΔT in seconds at a decimal year (J2000.0 plus Julian years, as
// decimal_year_of gives it).
double delta_t_seconds(double year);

// The polynomials alone, without the table, at a decimal year.
double polynomial_delta_t_seconds(double year);

// The Julian Day (0 h UTC of a 1 January) from which the leap-second table
// no longer holds, and the polynomial takes over.
double leap_second_table_end_jd();

// The decimal year of a Julian Day (UT): J2000.0 plus Julian years.
double decimal_year_of(double jd_ut);

// The moment at a Julian Day in UT, its TT from this ΔT.
Instant instant_of_ut(double jd_ut);

// The Julian Day in TT of a Julian Day in UT.
double tt_of_ut(double jd_ut);

}  // namespace trident
