#pragma once
// The system clock, the one reading of the current time.

namespace trident {

// The system clock as a Julian Day in UT: its seconds since the Unix epoch,
// 1970-01-01 0 h UT (JD 2440587.5), leap seconds aside.
double jd_of_system_clock();

}  // namespace trident
